/*
 * Expands routine schedules into dated occurrences and finds a routine's next one. For each
 * routine it walks the local calendar days of the range, asks the schedule whether it is active on
 * that day, and keeps what overlaps the range. The search for the next occurrence runs the same
 * walk over a longer window and takes the first match.
 */
#include "features/fitness/domain/fitness_routine.h"

#include <algorithm>
#include <chrono>

namespace vevuvi {

QList<RoutineOccurrence> RoutineScheduleResolver::occurrences(const DateTime &from, const QList<Routine> &routines,
                                                              const DateTime &to) const
{
    QList<RoutineOccurrence> found;
    if (!to.isAfter(from))
        return found;
    const DateTime first = from.toLocal();
    const DateTime last = to.toLocal();
    // Noon of each calendar day: a midnight a clock change skips never moves the walk onto
    // the day before.
    const DateTime end = DateTime::local(last.year(), last.month(), last.day() + 1, 12);
    for (const Routine &routine : routines) {
        if (routine.archivedAt || !routine.schedule)
            continue;
        const RoutineSchedule &schedule = *routine.schedule;
        for (int n = 0;; ++n) {
            // Relies on DateTime::local carrying surplus days into the next month: from 30
            // January, n = 3 asks for day 33, which is 2 February.
            const DateTime day = DateTime::local(first.year(), first.month(), first.day() + n, 12);
            if (!day.isBefore(end))
                break;
            if (!schedule.isActiveOn(day))
                continue;
            // A startMinuteOfDay of 1110 gives 18:30, since 1110 / 60 is 18 with 30 left over.
            const DateTime startsAt = DateTime::local(day.year(), day.month(), day.day(),
                                                      schedule.startMinuteOfDay / 60, schedule.startMinuteOfDay % 60);
            // The end may fall on the following day: 23:30 plus 90 minutes is 01:00.
            const DateTime endsAt = startsAt.add(std::chrono::minutes(schedule.plannedDurationMinutes));
            if (startsAt.isBefore(to) && endsAt.isAfter(from))
                found.append(RoutineOccurrence{
                    .routineId = routine.id, .title = routine.title, .startsAt = startsAt, .endsAt = endsAt});
        }
    }
    // The list was filled routine by routine, so it needs sorting by time; equal starts keep the
    // order of the routines passed in.
    std::stable_sort(found.begin(), found.end(), [](const RoutineOccurrence &a, const RoutineOccurrence &b) {
        return a.startsAt.isBefore(b.startsAt);
    });
    return found;
}

std::optional<RoutineOccurrence> RoutineScheduleResolver::nextOccurrence(const DateTime &now,
                                                                         const Routine &routine) const
{
    if (routine.archivedAt || !routine.schedule)
        return std::nullopt;
    // The list is sorted by start, so the first match is the earliest. One already running at
    // `now` counts too, so the returned start can lie before `now`.
    for (const RoutineOccurrence &occurrence : occurrences(now, {routine}, now.add(std::chrono::days(370)))) {
        if (!occurrence.endsAt.isBefore(now))
            return occurrence;
    }
    return std::nullopt;
}

} // namespace vevuvi
