/*
 * Turns plans into the dated doses of one local day and gives each dose an id that can be rebuilt
 * from its schedule, date and time. An instant is first reduced to its local date, and later steps
 * build fresh local instants from that date. Ids use the date and the written time, while sorting
 * uses the resolved instant.
 */
#include "features/medications/domain/medication_schedule_resolver.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace medication_days {

QDate localDate(const DateTime &moment)
{
    const DateTime local = moment.toLocal();
    return QDate(local.year(), local.month(), local.day());
}

DateTime startOf(const QDate &date)
{
    return DateTime::local(date.year(), date.month(), date.day());
}

DateTime startOfDay(const DateTime &moment)
{
    return startOf(localDate(moment));
}

DateTime addDays(const DateTime &moment, qint64 days)
{
    // Steps the date, not the clock: adding 24 hours to a midnight would miss the next one when
    // the day lasts 23 or 25 hours.
    return startOf(localDate(moment).addDays(days));
}

} // namespace medication_days

DateTime MedicationScheduleResolver::doseInstant(const QDate &date, MedicationTime time)
{
    return DateTime::local(date.year(), date.month(), date.day(), time.hour, time.minute);
}

QString MedicationScheduleResolver::occurrenceIdFor(const QString &scheduleId, const QDate &date, MedicationTime time)
{
    // Padding keeps the parts at fixed widths: 8:05 on 3 March 2025 gives "<schedule
    // id>:20250303:0805".
    const QChar zero(u'0');
    // The schedule id is joined, not substituted, so a '%' in it stays as written.
    return scheduleId + u':'
           + u"%1%2%3:%4%5"_s.arg(date.year())
                 .arg(date.month(), 2, 10, zero)
                 .arg(date.day(), 2, 10, zero)
                 .arg(time.hour, 2, 10, zero)
                 .arg(time.minute, 2, 10, zero);
}

QString MedicationScheduleResolver::occurrenceIdFor(const QString &scheduleId, const DateTime &day, MedicationTime time)
{
    return occurrenceIdFor(scheduleId, medication_days::localDate(day), time);
}

QList<MedicationDoseOccurrence> MedicationScheduleResolver::occurrencesForDay(const DateTime &day,
                                                                              const QList<MedicationPlan> &plans)
{
    const QDate date = medication_days::localDate(day);
    const DateTime midnight = medication_days::startOf(date);
    QList<MedicationDoseOccurrence> occurrences;
    for (const MedicationPlan &plan : plans) {
        // The schedule is asked about local midnight, so the clock time inside `day` has no
        // influence.
        if (plan.medication.archived || !plan.schedule.isActiveOn(midnight))
            continue;
        for (const MedicationTime &time : plan.schedule.times()) {
            if (!time.isValid())
                continue;
            occurrences.append(MedicationDoseOccurrence{
                .id = occurrenceIdFor(plan.schedule.id(), date, time),
                .plan = plan,
                .scheduledAt = doseInstant(date, time),
            });
        }
    }
    // Stable, so doses due at the same instant keep the order of the plans passed in.
    std::stable_sort(occurrences.begin(), occurrences.end(),
                     [](const auto &a, const auto &b) { return a.scheduledAt.isBefore(b.scheduledAt); });
    return occurrences;
}

} // namespace vevuvi
