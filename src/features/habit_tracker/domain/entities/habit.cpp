/*
 * Checks and normalises habit schedules and habits as they are constructed, and answers the
 * due-day, target and ordering questions asked of them. Invalid input throws from the
 * constructors, so a schedule or habit that exists has passed its checks. Changes to a habit go
 * through copyWith, which builds a new one and so repeats the habit checks.
 */
#include "features/habit_tracker/domain/entities/habit.h"

#include "core/datetime/date_only.h"
#include "core/datetime/persian_date_converter.h"
#include "core/errors/argument_value_error.h"

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The linear search keeps the first occurrence in place: {3, 1, 3} becomes {3, 1}. A sorted set
// would lose the caller's order.
QList<int> distinctInOrder(const QList<int> &days)
{
    QList<int> kept;
    kept.reserve(days.size());
    for (int day : days) {
        if (!kept.contains(day))
            kept.append(day);
    }
    return kept;
}

} // namespace

QString habitCompletionLevelLabel(HabitCompletionLevel level)
{
    switch (level) {
    case HabitCompletionLevel::minimum:
        return u"حداقلی"_s;
    case HabitCompletionLevel::standard:
        return u"کامل"_s;
    // Leaves the switch for the final return, which also gives a value outside the enum a label.
    case HabitCompletionLevel::excellent:
        break;
    }
    return u"عالی"_s;
}

HabitSchedule::HabitSchedule() : HabitSchedule(Fields{.weekdays = {1, 2, 3, 4, 5, 6, 7}}) {}

HabitSchedule::HabitSchedule(Fields fields) : _f(std::move(fields))
{
    // Duplicates go before anything compares the lists, so {1, 1} and {1} make equal schedules;
    // {1, 2} and {2, 1} still differ, because order counts in operator==.
    _f.weekdays = distinctInOrder(_f.weekdays);
    _f.monthlyDays = distinctInOrder(_f.monthlyDays);
    for (int day : std::as_const(_f.weekdays)) {
        if (day < DateTime::monday || day > DateTime::sunday)
            throw ArgumentError(u"Weekdays must use DateTime.monday..DateTime.sunday."_s, u"weekdays"_s);
    }
    if (_f.targetDaysPerWeek < 1 || _f.targetDaysPerWeek > 7)
        throw ArgumentValueError(Value(_f.targetDaysPerWeek), u"targetDaysPerWeek"_s, u"Must be between 1 and 7."_s);
    for (int day : std::as_const(_f.monthlyDays)) {
        if (day < 1 || day > 31)
            throw ArgumentError(u"Monthly habit days must be between 1 and 31."_s, u"monthlyDays"_s);
    }
    // Only the monthly list must be filled. A weekly schedule with no weekdays is accepted and is
    // due on no day.
    if (_f.recurrenceType == HabitRecurrenceType::monthly && _f.monthlyDays.isEmpty())
        throw ArgumentError(u"Monthly habits require at least one day."_s, u"monthlyDays"_s);
}

bool HabitSchedule::isScheduledOnDay(HabitDay day) const
{
    if (_f.recurrenceType == HabitRecurrenceType::weekly)
        return _f.weekdays.contains(day.weekday());
    // A UTC value carries the same fields without a zone look-up.
    const PersianDate jalali = PersianDateConverter::fromGregorian(DateTime::utc(day.year, day.month, day.day));
    // In a 29-day month, chosen days 29, 30 and 31 all clamp to 29, and any_of reports that day as
    // due once.
    const int length = PersianDateConverter::daysInMonth(jalali.year(), jalali.month());
    return std::any_of(_f.monthlyDays.cbegin(), _f.monthlyDays.cend(),
                       [&](int day) { return std::clamp(day, 1, length) == jalali.day(); });
}

bool HabitSchedule::operator==(const HabitSchedule &other) const
{
    return _f.weekdays == other._f.weekdays && _f.targetDaysPerWeek == other._f.targetDaysPerWeek
           && _f.reminderTime == other._f.reminderTime && _f.alarmEnabled == other._f.alarmEnabled
           && _f.alarmPrivacy == other._f.alarmPrivacy && _f.recurrenceType == other._f.recurrenceType
           && _f.monthlyDays == other._f.monthlyDays;
}

Habit::Habit(HabitFields fields) : _f(std::move(fields))
{
    if (_f.title.trimmed().isEmpty())
        throw ArgumentError(u"Must not be blank."_s, u"title"_s, _f.title);
    // The negated comparison also rejects NaN, which `targetValue <= 0.0` would let through.
    if (!(_f.targetValue > 0.0) || _f.revision < 1)
        throw ArgumentError(u"Invalid habit values."_s);
}

Habit Habit::copyWith(const HabitPatch &patch) const
{
    HabitFields f = _f;
    if (patch.title)
        f.title = *patch.title;
    if (patch.description)
        f.description = *patch.description;
    if (patch.schedule)
        f.schedule = *patch.schedule;
    if (patch.targetValue)
        f.targetValue = *patch.targetValue;
    if (patch.unit)
        f.unit = *patch.unit;
    // Runs without a test, unlike the plain optionals, where empty means keep: applyTo gets the
    // current value and its result replaces it.
    f.minimumVersion = patch.minimumVersion.applyTo(f.minimumVersion);
    if (patch.colorValue)
        f.colorValue = *patch.colorValue;
    if (patch.iconCodePoint)
        f.iconCodePoint = *patch.iconCodePoint;
    f.goalId = patch.goalId.applyTo(f.goalId);
    f.milestoneId = patch.milestoneId.applyTo(f.milestoneId);
    if (patch.updatedAt)
        f.updatedAt = *patch.updatedAt;
    // The revision is not raised here. Without one in the patch, the copy compares equal to the
    // original even if its title changed.
    if (patch.revision)
        f.revision = *patch.revision;
    return Habit(std::move(f));
}

bool Habit::isMetBy(double value) const noexcept
{
    return meetsTarget(value, _f.targetValue);
}

std::size_t Habit::hash() const noexcept
{
    // Uses the same two fields as operator==, so equal habits hash alike; keep them in step.
    return qHash(_f.id) ^ (std::hash<int>{}(_f.revision) << 1);
}

DateTime HabitCompletion::normalizedDate() const
{
    return dateOnly(date);
}

bool completionListedBefore(const HabitCompletion &a, const HabitCompletion &b)
{
    if (a.date.isBefore(b.date))
        return true;
    if (b.date.isBefore(a.date))
        return false;
    // Reached only when neither date is before the other. The id settles the tie, and equal ids
    // give false, as sorting requires.
    return a.id < b.id;
}

} // namespace vevuvi
