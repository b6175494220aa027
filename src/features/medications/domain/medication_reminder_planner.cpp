/*
 * Computes the pending reminders in one pass: build() collects the logged occurrence ids, sends
 * each plan that wants reminders down either the one-shot or the repeating path, then sorts and
 * trims the result. Both paths append to one shared list and pass over doses that already have a
 * log. Item keys come from ids, dose time, weekday and kind, so the same input gives the same keys
 * on every run.
 */
#include "features/medications/domain/medication_reminder_planner.h"

#include "features/medications/domain/medication_schedule_resolver.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <optional>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Keeps the dose and the follow-up of one occurrence from sharing a key.
QString kindSuffix(MedicationReminderKind kind)
{
    return kind == MedicationReminderKind::followUp ? u"follow-up"_s : u"dose"_s;
}

// Bundles references to locals of build(), so it must not outlive that call. Because the list is
// held by reference, helpers can append through a const Planning.
struct Planning {
    const QSet<QString> &logged;
    const DateTime &now;
    QDate today;
    QList<MedicationReminderPlanItem> &items;
};

// The first calendar day the walk looks at: the schedule's start, or today when that is later.
QDate firstDay(const MedicationSchedule &schedule, const QDate &today)
{
    return std::max(medication_days::localDate(schedule.startDate()), today);
}

void addFiniteItems(const Planning &p, const MedicationPlan &plan, const MedicationReminderSettings &settings)
{
    const MedicationSchedule &schedule = plan.schedule;
    // The last day is included, so the walk covers at most 121 dates. An end date is included too:
    // a schedule ending today still gets today's doses, and one that ended yesterday never enters
    // the loop.
    QDate last = p.today.addDays(MedicationReminderPlanner::finiteHorizonDays);
    if (schedule.endDate())
        last = std::min(last, medication_days::localDate(*schedule.endDate()));
    const std::chrono::minutes followUp(settings.followUpMinutes);
    for (QDate date = firstDay(schedule, p.today); date <= last; date = date.addDays(1)) {
        // The walk visits every calendar date and leaves it to the schedule which of them are dose
        // days.
        if (!schedule.isActiveOn(medication_days::startOf(date)))
            continue;
        for (const MedicationTime &time : schedule.times()) {
            if (!time.isValid())
                continue;
            const QString occurrenceId = MedicationScheduleResolver::occurrenceIdFor(schedule.id(), date, time);
            if (p.logged.contains(occurrenceId))
                continue;
            const DateTime doseAt = MedicationScheduleResolver::doseInstant(date, time);
            // Strictly later: a dose due exactly now gets no dose item.
            if (doseAt.isAfter(p.now)) {
                p.items.append({MedicationReminderPlanner::oneShotKey(occurrenceId, MedicationReminderKind::dose),
                                plan.medication.id, occurrenceId, doseAt, MedicationReminderKind::dose,
                                MedicationReminderRepeat::none});
            }
            // Checked apart from the dose. With an 08:00 dose, a 30-minute follow-up and now at
            // 08:10, the dose item is left out but the 08:30 follow-up is still planned.
            if (settings.followUpEnabled && (doseAt + followUp).isAfter(p.now)) {
                p.items.append({MedicationReminderPlanner::oneShotKey(occurrenceId, MedicationReminderKind::followUp),
                                plan.medication.id, occurrenceId, doseAt + followUp, MedicationReminderKind::followUp,
                                MedicationReminderRepeat::none});
            }
        }
    }
}

// The dose time of the first of the next days (on `weekday` when given) whose dose is not
// logged and whose dose time plus `offset` is still ahead.
std::optional<DateTime> nextUnloggedOccurrence(const Planning &p, const MedicationSchedule &schedule,
                                               MedicationTime time, std::optional<int> weekday, Duration offset)
{
    const QDate first = firstDay(schedule, p.today);
    // Fifteen consecutive days hold every weekday at least twice, so when this week's dose is past
    // or logged, next week's is still in reach. For a schedule that starts later, the days count
    // from its start. When no day fits, the caller adds no item.
    for (int i = 0; i < MedicationReminderPlanner::nextOccurrenceSearchDays; ++i) {
        const QDate date = first.addDays(i);
        if (weekday && date.dayOfWeek() != *weekday)
            continue;
        if (!schedule.isActiveOn(medication_days::startOf(date)))
            continue;
        if (p.logged.contains(MedicationScheduleResolver::occurrenceIdFor(schedule.id(), date, time)))
            continue;
        const DateTime doseAt = MedicationScheduleResolver::doseInstant(date, time);
        // The offset only decides whether the day still counts; the dose time is returned without
        // it, and the caller adds it.
        if ((doseAt + offset).isAfter(p.now))
            return doseAt;
    }
    return std::nullopt;
}

void addRepeatingItems(const Planning &p, const MedicationPlan &plan, const MedicationReminderSettings &settings)
{
    const MedicationSchedule &schedule = plan.schedule;
    const QString &medicationId = plan.medication.id;
    const Duration followUp = std::chrono::minutes(settings.followUpMinutes);
    const bool weekly = schedule.type() == MedicationScheduleType::selectedWeekdays;
    const MedicationReminderRepeat repeat = weekly ? MedicationReminderRepeat::weekly : MedicationReminderRepeat::daily;
    const auto add = [&](MedicationTime time, std::optional<int> weekday) {
        const auto key = [&](MedicationReminderKind kind) {
            return weekday ? MedicationReminderPlanner::weeklyKey(medicationId, *weekday, time, kind)
                           : MedicationReminderPlanner::dailyKey(medicationId, time, kind);
        };
        // A repeating item stands for many doses, so it carries no occurrence id.
        if (const std::optional<DateTime> doseAt = nextUnloggedOccurrence(p, schedule, time, weekday, Duration::zero()))
            p.items.append({key(MedicationReminderKind::dose), medicationId, std::nullopt, *doseAt,
                            MedicationReminderKind::dose, repeat});
        if (!settings.followUpEnabled)
            return;
        // Searched separately, so the two items can start on different days. At 08:10, with
        // today's 08:00 dose unlogged and a 30-minute follow-up, the dose item starts tomorrow and
        // the follow-up today at 08:30. Once the dose is logged, both start tomorrow.
        if (const std::optional<DateTime> doseAt = nextUnloggedOccurrence(p, schedule, time, weekday, followUp))
            p.items.append({key(MedicationReminderKind::followUp), medicationId, std::nullopt, *doseAt + followUp,
                            MedicationReminderKind::followUp, repeat});
    };
    for (const MedicationTime &time : schedule.times()) {
        if (!time.isValid())
            continue;
        if (!weekly) {
            add(time, std::nullopt);
            continue;
        }
        // One item per time and weekday: two times on three weekdays give six dose items, or
        // twelve with follow-ups.
        for (const int weekday : schedule.weekdays())
            add(time, weekday);
    }
}

void sortByFireTime(QList<MedicationReminderPlanItem> &items)
{
    // Stable, so items with equal fire times stay in plan order and trimming picks the same ones
    // each run.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto &a, const auto &b) { return a.fireAt.isBefore(b.fireAt); });
}

} // namespace

QString MedicationReminderPlanner::oneShotKey(const QString &occurrenceId, MedicationReminderKind kind)
{
    return u"medication:"_s + occurrenceId + u':' + kindSuffix(kind);
}

QString MedicationReminderPlanner::dailyKey(const QString &medicationId, MedicationTime time,
                                            MedicationReminderKind kind)
{
    // With minutesOfDay() at 510, medication m1 gets "medication:m1:daily:510:dose".
    return u"medication:%1:daily:%2:%3"_s.arg(medicationId).arg(time.minutesOfDay()).arg(kindSuffix(kind));
}

QString MedicationReminderPlanner::weeklyKey(const QString &medicationId, int weekday, MedicationTime time,
                                             MedicationReminderKind kind)
{
    // The weekday keeps the same dose time on two days apart.
    return u"medication:%1:weekly:%2:%3:%4"_s.arg(medicationId)
        .arg(weekday)
        .arg(time.minutesOfDay())
        .arg(kindSuffix(kind));
}

QList<MedicationReminderPlanItem>
MedicationReminderPlanner::build(const QList<MedicationDoseLog> &doseLogs, const DateTime &now,
                                 const QList<MedicationPlan> &plans,
                                 const QHash<QString, MedicationReminderSettings> &settings)
{
    // Any log with an occurrence id counts, whatever its status, so a dose need not be taken for
    // its reminders to stop.
    QSet<QString> logged;
    for (const MedicationDoseLog &log : doseLogs) {
        if (log.occurrenceId)
            logged.insert(*log.occurrenceId);
    }
    QList<MedicationReminderPlanItem> items;
    const Planning p{logged, now, medication_days::localDate(now), items};
    for (const MedicationPlan &plan : plans) {
        const MedicationReminderSettings s =
            settings.value(plan.medication.id, MedicationReminderSettings::defaults(plan.medication.id));
        if (s.mode == MedicationReminderMode::off || plan.medication.archived)
            continue;
        const MedicationSchedule &schedule = plan.schedule;
        if (schedule.type() == MedicationScheduleType::asNeeded || schedule.times().isEmpty())
            continue;
        // A daily or weekly repeat can't stop at an end date or rest during a pause, so those
        // schedules are listed dose by dose. Cycle lengths count only for the daily type; a
        // weekday schedule without an end date repeats even if it has them.
        const bool cycled = schedule.type() == MedicationScheduleType::daily && schedule.hasRepeatCycle();
        if (schedule.endDate() || cycled)
            addFiniteItems(p, plan, s);
        else
            addRepeatingItems(p, plan, s);
    }
    sortByFireTime(items);
    if (items.size() <= maxItems)
        return items;

    // Repeating items go first because dropping one would lose all its later doses, while a
    // dropped one-shot is a single reminder. The input is sorted, so each pass keeps the earliest:
    // 20 repeating and 100 one-shot items leave all 20 and the first 40 one-shots.
    QList<MedicationReminderPlanItem> kept;
    kept.reserve(maxItems);
    for (const MedicationReminderPlanItem &item : items) {
        if (item.repeat != MedicationReminderRepeat::none && kept.size() < maxItems)
            kept.append(item);
    }
    for (const MedicationReminderPlanItem &item : items) {
        if (kept.size() >= maxItems)
            break;
        if (item.repeat == MedicationReminderRepeat::none)
            kept.append(item);
    }
    // The two passes put repeating items ahead of earlier one-shots, so the order is restored
    // here.
    sortByFireTime(kept);
    return kept;
}

} // namespace vevuvi
