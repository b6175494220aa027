/*
 * Builds short sample schedules, dates, habits and completions for the habit tests, with fixed
 * creation times so that equal arguments give equal values.
 */
#pragma once

#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "features/habit_tracker/domain/entities/habit.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

// Weekdays count from 1 for Monday: {1, 3, 5} is due on 18, 20 and 22 March 2024.
inline HabitSchedule weekly(QList<int> weekdays, std::optional<Duration> reminder = std::nullopt)
{
    return HabitSchedule({.weekdays = std::move(weekdays), .reminderTime = reminder});
}

inline HabitSchedule monthly(QList<int> days, std::optional<Duration> reminder = std::nullopt)
{
    return HabitSchedule({.weekdays = {},
                          .reminderTime = reminder,
                          .recurrenceType = HabitRecurrenceType::monthly,
                          .monthlyDays = std::move(days)});
}

// The converter supplies the calendar day; the time is then set on a local date. jalali(1403, 1,
// 1, 9, 30) is 20 March 2024 at 09:30.
inline DateTime jalali(int year, int month, int day, int hour = 0, int minute = 0)
{
    const DateTime midnight = PersianDateConverter::toGregorian(PersianDate(year, month, day));
    return DateTime::local(midnight.year(), midnight.month(), midnight.day(), hour, minute);
}

// A habit due every day with target 1 unless told otherwise.
inline HabitFields habitFields(const QString &id, const QString &title = u"Read"_s)
{
    HabitFields f;
    f.id = id;
    f.title = title;
    f.createdAt = DateTime::utc(2024, 3, 1, 8);
    f.updatedAt = DateTime::utc(2024, 3, 1, 8);
    return f;
}

// The level and note stay at their defaults; createdAt is one fixed instant unless given.
inline HabitCompletion completion(const QString &id, const QString &habitId, const DateTime &date, double value = 1.0,
                                  const DateTime &createdAt = DateTime::utc(2024, 3, 1))
{
    return HabitCompletion{.id = id, .habitId = habitId, .date = date, .value = value, .createdAt = createdAt};
}

} // namespace vevuvi::testing
