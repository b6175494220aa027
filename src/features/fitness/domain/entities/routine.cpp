/*
 * Checks and copies a training plan at each of its levels (routine, schedule, exercise, set) and
 * tells whether a schedule applies on a given day. Each copy overlays its patch, lets clear flags
 * override values, and ends in the validated() of its own level. Checks do not run down the whole
 * tree: a routine checks its schedule but not its exercises, and an exercise does not check its
 * sets. Validating a schedule also normalises it, so callers should keep the returned object
 * rather than the one they called.
 */
#include "features/fitness/domain/entities/routine.h"

#include "core/errors/core_error.h"
#include "features/fitness/domain/entities/fitness_range_error.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

void requireText(const QString &value, const QString &name)
{
    if (value.trimmed().isEmpty())
        throw ArgumentError(QString(), name);
}

// Plain ints such as orderIndex convert to a filled optional and are always tested; an empty
// optional passes.
void requireNotNegative(const std::optional<int> &value, const QString &name)
{
    if (value && *value < 0)
        throwFitnessRangeError(*value, name, 0, std::nullopt);
}

void requireFiniteNonNegative(const std::optional<double> &value, const QString &name)
{
    if (value && (!std::isfinite(*value) || *value < 0.0))
        throw ArgumentError(u"Must be finite and non-negative."_s, name);
}

// Year, month and day are read after the change to local time, so a moment late in the day in UTC
// can belong to the next day here.
DateTime localDay(const DateTime &moment)
{
    const DateTime local = moment.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

} // namespace

// Relies on the enumerators counting up from saturday as 0; reordering them breaks both
// conversions. Monday is 2: (2 + 5) % 7 + 1 = 1.
int isoWeekday(RoutineWeekday day)
{
    // saturday 6, sunday 7, monday 1 … friday 5
    return (int(day) + 5) % 7 + 1;
}

// Inverse of isoWeekday() for 1..7: 6 gives 7 % 7 = 0, saturday, and 7 gives 8 % 7 = 1, sunday.
// The range is not checked.
RoutineWeekday routineWeekday(int isoWeekday)
{
    return RoutineWeekday((isoWeekday + 1) % 7);
}

RoutineSchedule RoutineSchedule::validated() const
{
    if (weekdays.isEmpty())
        throw ArgumentError(u"At least one weekday is required."_s, u"weekdays"_s);
    // Minutes counted from midnight: 1439 is 23 * 60 + 59, so 23:59 is the latest start.
    if (startMinuteOfDay < 0 || startMinuteOfDay > 1439)
        throwFitnessRangeError(startMinuteOfDay, u"startMinuteOfDay"_s, 0, 1439);
    if (plannedDurationMinutes < 1 || plannedDurationMinutes > 1440)
        throwFitnessRangeError(plannedDurationMinutes, u"plannedDurationMinutes"_s, 1, 1440);
    RoutineSchedule checked = *this;
    checked.weekdays.clear();
    // Keeps the first of each repeated weekday and the order given: monday, friday, monday becomes
    // monday, friday.
    for (RoutineWeekday day : weekdays) {
        if (!checked.weekdays.contains(day))
            checked.weekdays.append(day);
    }
    checked.startsOn = localDay(startsOn);
    if (endsOn)
        checked.endsOn = localDay(*endsOn);
    // Compares the reduced days, not the moments passed in. A start at 18:00 and an end at 09:00
    // on the same day both become that midnight and pass as a one-day schedule.
    if (checked.endsOn && checked.endsOn->isBefore(checked.startsOn))
        throw ArgumentError(u"endsOn cannot be before startsOn."_s);
    return checked;
}

RoutineSchedule RoutineSchedule::copyWith(const RoutineSchedulePatch &p) const
{
    RoutineSchedule next = *this;
    if (p.weekdays)
        next.weekdays = *p.weekdays;
    if (p.startMinuteOfDay)
        next.startMinuteOfDay = *p.startMinuteOfDay;
    if (p.plannedDurationMinutes)
        next.plannedDurationMinutes = *p.plannedDurationMinutes;
    if (p.startsOn)
        next.startsOn = *p.startsOn;
    if (p.endsOn)
        next.endsOn = p.endsOn;
    if (p.clearEndsOn)
        next.endsOn = std::nullopt;
    return next.validated();
}

RoutineSetTemplate RoutineSetTemplate::validated() const
{
    requireText(id, u"id"_s);
    requireNotNegative(orderIndex, u"orderIndex"_s);
    requireFiniteNonNegative(targetWeightKg, u"targetWeightKg"_s);
    requireNotNegative(minReps, u"minReps"_s);
    requireNotNegative(maxReps, u"maxReps"_s);
    // Only tested when both limits are given; equal limits are a fixed count. Since copyWith()
    // checks after all changes, one patch can move 8..12 to 15..20, while raising minReps to 15
    // alone fails against the old 12.
    if (minReps && maxReps && *maxReps < *minReps)
        throw ArgumentError(u"minReps cannot be greater than maxReps."_s);
    if (targetDuration && *targetDuration < Duration{0})
        throw ArgumentError(QString(), u"targetDuration"_s);
    requireFiniteNonNegative(targetDistanceMeters, u"targetDistanceMeters"_s);
    return *this;
}

RoutineSetTemplate RoutineSetTemplate::copyWith(const RoutineSetTemplatePatch &p) const
{
    RoutineSetTemplate next = *this;
    if (p.orderIndex)
        next.orderIndex = *p.orderIndex;
    if (p.type)
        next.type = *p.type;
    if (p.targetWeightKg)
        next.targetWeightKg = p.targetWeightKg;
    if (p.minReps)
        next.minReps = p.minReps;
    if (p.maxReps)
        next.maxReps = p.maxReps;
    if (p.targetDuration)
        next.targetDuration = p.targetDuration;
    if (p.targetDistanceMeters)
        next.targetDistanceMeters = p.targetDistanceMeters;
    // The clear flags come after the assignments, so a flag wins over a value in the same patch.
    if (p.clearTargetWeight)
        next.targetWeightKg = std::nullopt;
    if (p.clearMinReps)
        next.minReps = std::nullopt;
    if (p.clearMaxReps)
        next.maxReps = std::nullopt;
    if (p.clearTargetDuration)
        next.targetDuration = std::nullopt;
    if (p.clearTargetDistance)
        next.targetDistanceMeters = std::nullopt;
    return next.validated();
}

RoutineExerciseTemplate RoutineExerciseTemplate::validated() const
{
    requireText(id, u"id"_s);
    requireText(exerciseId, u"exerciseId"_s);
    requireText(exerciseNameSnapshot, u"exerciseNameSnapshot"_s);
    requireNotNegative(orderIndex, u"orderIndex"_s);
    requireNotNegative(restSeconds, u"restSeconds"_s);
    return *this;
}

RoutineExerciseTemplate RoutineExerciseTemplate::copyWith(const RoutineExerciseTemplatePatch &p) const
{
    RoutineExerciseTemplate next = *this;
    if (p.orderIndex)
        next.orderIndex = *p.orderIndex;
    if (p.sets)
        next.sets = *p.sets;
    if (p.supersetGroupId)
        next.supersetGroupId = p.supersetGroupId;
    if (p.restSeconds)
        next.restSeconds = p.restSeconds;
    if (p.note)
        next.note = *p.note;
    if (p.clearSupersetGroup)
        next.supersetGroupId = std::nullopt;
    if (p.clearRestSeconds)
        next.restSeconds = std::nullopt;
    return next.validated();
}

Routine Routine::validated() const
{
    requireText(id, u"id"_s);
    requireText(userId, u"userId"_s);
    Routine checked = *this;
    // Replaced by its checked form, not just tested, so the reduced days and distinct weekdays end
    // up in the result.
    if (schedule)
        checked.schedule = schedule->validated();
    return checked;
}

Routine Routine::copyWith(const RoutinePatch &p) const
{
    Routine next = *this;
    if (p.title)
        next.title = *p.title;
    if (p.origin)
        next.origin = *p.origin;
    if (p.exercises)
        next.exercises = *p.exercises;
    if (p.note)
        next.note = *p.note;
    if (p.schedule)
        next.schedule = p.schedule;
    if (p.updatedAt)
        next.updatedAt = *p.updatedAt;
    if (p.clearSchedule)
        next.schedule = std::nullopt;
    return next.validated();
}

namespace {
// A local calendar date as one comparable number.
int dateKey(const DateTime &moment)
{
    // Month and day take two decimal digits each, so number order is date order: 5 March 2024
    // gives 20240305, below 20240401.
    const DateTime local = moment.toLocal();
    return local.year() * 10000 + local.month() * 100 + local.day();
}
} // namespace

// Works on dates of any time of day, since both sides are reduced to date keys. Start minute and
// planned length play no part: a session from 23:30 lasting 60 minutes is active only on the day
// it starts.
bool RoutineSchedule::isActiveOn(const DateTime &day) const
{
    const int date = dateKey(day);
    if (date < dateKey(startsOn) || (endsOn && date > dateKey(*endsOn)))
        return false;
    const int iso = day.toLocal().weekday();
    return std::any_of(weekdays.cbegin(), weekdays.cend(),
                       [iso](RoutineWeekday weekday) { return isoWeekday(weekday) == iso; });
}

} // namespace vevuvi
