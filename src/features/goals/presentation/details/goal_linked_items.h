#pragma once

#include "core/datetime/date_time.h"
#include "features/goals/domain/entities/goal.h"
#include "features/habit_tracker/domain/entities/habit.h"
#include "features/tasks/domain/entities/task.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace vevuvi {

// The orderings and texts of the goal details' linked tasks and habits cards.
namespace goal_linked {

// Neither completed, cancelled nor archived.
bool isOpen(const Task &task);
// Open, with a due time before now.
bool isOverdue(const Task &task, const DateTime &now);
// The scheduled time, else the due time.
std::optional<DateTime> taskDate(const Task &task);
// The date's local calendar day is now's; none is never today.
bool isToday(const std::optional<DateTime> &date, const DateTime &now);
// 0 overdue, 1 today, 2 in progress, 3 dated, 4 undated, 5 completed, 6 cancelled or archived.
int taskRank(const Task &task, const DateTime &now);
// By rank, then date (dated first, ascending), then creation time.
QList<Task> sortTasks(QList<Task> tasks, const DateTime &now);

QString scheduleLabel(const Task &task, const DateTime &now);
QString durationLabel(const Task &task);
// The schedule, the milestone's title and the duration, joined by " · ".
QString taskSubtitle(const Task &task, const Goal &goal, const DateTime &now);
QString tasksSummary(const QList<Task> &tasks);

// Not done today first, then active before archived, then by title.
QList<Habit> sortHabits(QList<Habit> habits, const QSet<QString> &doneToday);
QString habitSubtitle(const Habit &habit, const Goal &goal);
QString habitsSummary(const QList<Habit> &habits, const QSet<QString> &doneToday);

} // namespace goal_linked
} // namespace vevuvi
