#pragma once

#include "core/datetime/day_boundary.h"
#include "core/shared/value.h"
#include "features/calendar/domain/entities/calendar_event.h"
#include "features/focus_timer/domain/focus_session.h"
#include "features/goals/domain/entities/goal.h"
#include "features/habit_tracker/domain/entities/habit.h"
#include "features/notes/domain/note.h"
#include "features/tasks/domain/entities/task.h"

#include <QList>

#include <optional>

namespace vevuvi {

// A habit due today with the value its completion of today holds, if any.
struct HomeWidgetDueHabit {
    Habit habit;
    std::optional<double> todayValue;

    bool completedToday() const { return todayValue && habit.isMetBy(*todayValue); }
};

// Today's focus figures.
struct HomeWidgetFocusToday {
    int minutes = 0;
    int completedSessions = 0;
};

// What the core sections are made of. A list that is none failed to load.
struct HomeWidgetCoreInputs {
    // The local day of the generation time, up to the next local midnight.
    DayBoundary today;
    bool tasksOn = true;
    bool habitsOn = true;
    bool focusOn = true;
    // Every task of the account, archived ones included.
    std::optional<QList<Task>> tasks;
    // The due habits, in the repository's order; none when the habit list failed.
    std::optional<QList<HomeWidgetDueHabit>> dueHabits;
    // False when a due habit's completions failed: its todayValue is then none.
    bool habitCompletionsRead = true;

    bool habitsReady() const { return dueHabits.has_value() && habitCompletionsRead; }
    std::optional<HomeWidgetFocusToday> focus;
};

inline constexpr int homeWidgetTargetFocusMinutes = 120;

// The unarchived tasks whose scheduled time, else due time, else creation time lies within the day.
QList<Task> homeWidgetTodayTasks(const QList<Task> &tasks, const DayBoundary &day);
// Open tasks first; then tasks with a time (scheduled, else due), earliest first; then the rest
// by kanban order.
QList<Task> homeWidgetOrderedTasks(QList<Task> tasks);
ValueMap homeWidgetTaskItem(const Task &task);
ValueMap homeWidgetHabitItem(const HomeWidgetDueHabit &due);

ValueMap homeWidgetTodaySection(const HomeWidgetCoreInputs &inputs);
ValueMap homeWidgetTasksSection(const HomeWidgetCoreInputs &inputs);
ValueMap homeWidgetHabitsSection(const HomeWidgetCoreInputs &inputs);

// Each section below is written with "dataReady" false and the values an unread list leaves
// when its list is none.

// The day's events that are not cancelled, earliest start first, at most six.
ValueMap homeWidgetCalendarSection(const DayBoundary &today, const std::optional<QList<CalendarEvent>> &events);
ValueMap homeWidgetEventItem(const CalendarEvent &event);

// Ready when the day's figures were read; the running or paused session is left out alone
// when it failed to load.
ValueMap homeWidgetFocusSection(const std::optional<HomeWidgetFocusToday> &focus,
                                const std::optional<FocusSession> &active, const DateTime &now);
// Null unless the session is running or paused.
Value homeWidgetActiveFocusItem(const std::optional<FocusSession> &session, const DateTime &now);

// Goals with a target date first, earliest first; then the rest, most recently updated first.
bool homeWidgetGoalBefore(const Goal &a, const Goal &b);
// Progress from start to target value; else the mean of the milestones' progress; else 0.
double homeWidgetGoalRate(const Goal &goal);
// The unfinished milestone of the smallest order, or null.
Value homeWidgetNextMilestone(const QList<Milestone> &milestones);
ValueMap homeWidgetGoalItem(const Goal &goal);
ValueMap homeWidgetGoalsSection(const std::optional<QList<Goal>> &goals);

// At most three pinned, unarchived notes, most recently updated first; never their content.
ValueMap homeWidgetNotesSection(const std::optional<QList<Note>> &notes);

} // namespace vevuvi
