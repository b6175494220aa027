/*
 * Builds the tasks, habits, completions and calendar events that the Today tests use, all standing
 * on 15 June 2025 local time. Callers pass just the values a test cares about, and the builders
 * fill the rest with fixed dates and titles made from the id. Nothing here reads the real clock,
 * so a test that sets its own clock to that day gets the same result on each run.
 */
#pragma once

#include "features/calendar/domain/entities/calendar_event.h"
#include "features/habit_tracker/domain/entities/habit.h"
#include "features/tasks/domain/entities/task.h"

#include <chrono>
#include <optional>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

// The day the Today tests stand on, and its local times.
inline DateTime todayAt(int hour = 0, int minute = 0, int second = 0)
{
    return DateTime::local(2025, 6, 15, hour, minute, second);
}

struct TodayTaskSpec {
    QString id = u"t"_s;
    TaskStatus status = TaskStatus::planned;
    std::optional<DateTime> scheduledAt;
    std::optional<DateTime> dueAt;
    std::optional<Duration> estimate;
    std::optional<DateTime> completedAt;
    // Well before the test day, so a task counts as changed on the day only when a test says so.
    DateTime updatedAt = DateTime::local(2025, 1, 1);
    std::optional<QString> goalId;
};

inline Task todayTask(const TodayTaskSpec &s)
{
    std::optional<DateTime> completedAt = s.completedAt;
    // A completed task without a time gets 08:00 on the test day; a time given by the test is
    // kept, and other statuses are left without one.
    if (s.status == TaskStatus::completed && !completedAt)
        completedAt = todayAt(8);
    return Task(TaskFields{.id = s.id,
                           .title = u"Task "_s + s.id,
                           .status = s.status,
                           .estimatedDuration = s.estimate,
                           .scheduledAt = s.scheduledAt,
                           .dueAt = s.dueAt,
                           .completedAt = completedAt,
                           .createdAt = DateTime::local(2025, 1, 1),
                           .updatedAt = s.updatedAt,
                           .goalId = s.goalId});
}

// Due every day; a reminder at the given minutes after midnight when set.
inline Habit todayHabit(const QString &id, std::optional<int> reminderMinutes = std::nullopt, double target = 1.0,
                        DateTime updatedAt = DateTime::local(2025, 1, 1))
{
    HabitSchedule::Fields schedule = HabitSchedule().fields();
    // Minutes count from midnight, so 450 gives 07:30 and 0 gives midnight itself; an empty value
    // leaves the default schedule's reminder as it is.
    if (reminderMinutes)
        schedule.reminderTime = Duration(std::chrono::minutes(*reminderMinutes));
    return Habit(HabitFields{.id = id,
                             .title = u"Habit "_s + id,
                             .schedule = HabitSchedule(schedule),
                             .targetValue = target,
                             .createdAt = DateTime::local(2025, 1, 1),
                             .updatedAt = updatedAt});
}

inline HabitCompletion todayCompletion(const QString &habitId, double value, const DateTime &date = todayAt(7))
{
    // The id joins the habit's id and the date's ISO text, so two completions of one habit at the
    // same moment share an id. Pass different dates when a test needs separate rows.
    return HabitCompletion{.id = habitId + date.toIso8601String(), .habitId = habitId, .date = date, .value = value};
}

inline CalendarEvent todayEvent(const QString &id, const DateTime &start, const DateTime &end, bool allDay = false,
                                CalendarEventSource source = CalendarEventSource::local)
{
    return CalendarEvent(CalendarEventFields{.id = id,
                                             .title = u"Event "_s + id,
                                             .start = start,
                                             .end = end,
                                             .isAllDay = allDay,
                                             .source = source,
                                             .createdAt = DateTime::utc(2024, 3, 1),
                                             .updatedAt = DateTime::utc(2024, 3, 1)});
}

} // namespace vevuvi::testing
