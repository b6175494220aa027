#pragma once

#include "core/datetime/date_time.h"
#include "features/calendar/domain/entities/calendar_day_item.h"
#include "features/calendar/domain/entities/calendar_event.h"
#include "features/education/domain/education_setup.h"
#include "features/habit_tracker/domain/entities/habit.h"
#include "features/tasks/domain/entities/task.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace vevuvi {

// What today's schedule reads of the machines it watches.
struct TodayScheduleSources {
    QList<CalendarEvent> events;
    // Every task of the store.
    QList<Task> tasks;
    QList<Habit> habits;
    QList<HabitCompletion> completions;
    EducationSetup education;
};

// Local midnight of the time's day.
DateTime todayScheduleDay(const DateTime &time);
// The hour or the minute is not 0.
bool todayHasExplicitTime(const DateTime &time);
// "HH:MM" on the 24-hour clock of the local time, in Persian digits ("۰۹:۳۰").
QString todayClock(const DateTime &time);

// Not completed first, then timed before all-day, then the earlier start.
bool todayScheduleItemLess(const CalendarDayItem &a, const CalendarDayItem &b);

// The day's events, timed tasks, habits with a reminder and education entries, sorted.
QList<CalendarDayItem> buildTodayScheduleItems(const DateTime &day, const TodayScheduleSources &sources);

// The day's tasks without a time of day: open ones first, then those completed that day;
// the most recently updated first in each.
QList<Task> todayUnscheduledTasks(const QList<Task> &tasks, const DateTime &day);
// The habits due that day without a reminder, most recently updated first.
QList<Habit> todayUnscheduledHabits(const QList<Habit> &habits, const DateTime &day);
// The habits whose target is met by a record of that day (target 1 for a habit not listed).
QSet<QString> todayCompletedHabitIds(const QList<HabitCompletion> &completions, const QList<Habit> &habits,
                                     const DateTime &day);

// Where the "now" marker stands among the items: before items[index], after the last when
// index equals the count; -1 when the day is not today's.
int todayMarkerIndex(const QList<CalendarDayItem> &items, const DateTime &day, const DateTime &now);

// "09:00 تا 09:30 • کار", then " • " and the trimmed subtitle when it has one.
QString todayTimeRange(const CalendarDayItem &item);

// The status a tick sends: reopened to inbox (no scheduled time) or planned, else completed.
TaskStatus todayToggledStatus(const Task &task);

// What the now-and-next card stands on.
struct TodayNowAndNext {
    std::optional<CalendarDayItem> current;
    std::optional<CalendarDayItem> next;
    // A review, else a study plan, that is not completed.
    std::optional<CalendarDayItem> education;
    // The first unscheduled task and the first unscheduled habit not done that day.
    std::optional<Task> task;
    std::optional<Habit> habit;
};
TodayNowAndNext todayNowAndNext(const QList<CalendarDayItem> &items, const QList<Task> &unscheduledTasks,
                                const QList<Habit> &unscheduledHabits, const DateTime &now,
                                const QSet<QString> &completedHabitIds = {});

// Which rung of the ladder the now row takes.
enum class TodayNowRowKind { current, education, task, freeTime, habit };
TodayNowRowKind todayNowRowKind(const TodayNowAndNext &value);

// How many unscheduled tiles the panel shows and whether it offers its button.
struct TodayUnscheduledSlice {
    int tasks = 0;
    int habits = 0;
    bool toggle = false;
};
inline constexpr int todayUnscheduledCollapsedMax = 6;
TodayUnscheduledSlice todayUnscheduledSlice(int tasks, int habits, bool expanded);

} // namespace vevuvi
