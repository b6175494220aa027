#include "features/medications/domain/medication.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

QList<MedicationDoseOccurrence> MedicationScheduleResolver::occurrencesForDay(const DateTime &day,
                                                                              const QList<MedicationPlan> &plans)
{
    const DateTime local = day.toLocal();
    const QString date = u"%1-%2-%3"_s.arg(local.year(), 4, 10, QChar(u'0'))
                             .arg(local.month(), 2, 10, QChar(u'0'))
                             .arg(local.day(), 2, 10, QChar(u'0'));
    QList<MedicationDoseOccurrence> occurrences;
    for (const MedicationPlan &plan : plans) {
        for (const QTime &time : plan.doseTimes) {
            if (!time.isValid())
                continue;
            MedicationDoseOccurrence occurrence;
            occurrence.medicationId = plan.medicationId;
            occurrence.scheduledAt =
                DateTime::local(local.year(), local.month(), local.day(), time.hour(), time.minute());
            occurrence.id = plan.medicationId + u'@' + date + u'T' + time.toString(u"HH:mm"_s);
            occurrences.append(occurrence);
        }
    }
    std::stable_sort(occurrences.begin(), occurrences.end(),
                     [](const auto &a, const auto &b) { return a.scheduledAt.isBefore(b.scheduledAt); });
    return occurrences;
}

MedicationDoseLog MedicationDoseLogFactory::forOccurrence(const MedicationDoseOccurrence &occurrence,
                                                          MedicationDoseStatus status, const DateTime &now)
{
    MedicationDoseLog log;
    log.id = occurrence.id;
    log.occurrenceId = occurrence.id;
    log.status = status;
    log.scheduledAt = occurrence.scheduledAt;
    if (status == MedicationDoseStatus::taken)
        log.takenAt = now;
    log.loggedAt = now;
    return log;
}

} // namespace vevuvi
