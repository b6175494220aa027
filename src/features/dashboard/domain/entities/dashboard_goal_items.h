#pragma once

#include "core/datetime/date_time.h"
#include "features/habit_tracker/domain/entities/habit.h"
#include "features/tasks/domain/entities/task.h"

#include <QHash>
#include <QMap>
#include <QString>

namespace vevuvi {

// What a day's goal rows were built from: every stored task and habit that names a goal, by
// that goal and then by id (the stores' key order), and the day the rows were built on. A
// value; the day holds it shared and a change makes a new one.
struct DashboardGoalItems {
    QHash<QString, QMap<QString, Task>> tasksByGoal;
    QHash<QString, QMap<QString, Habit>> habitsByGoal;
    // Task or habit id → the goal it names.
    QHash<QString, QString> goalOfTask;
    QHash<QString, QString> goalOfHabit;
    // Local midnight of the clock's day when the rows were built: the rows count up to that
    // day's now.
    DateTime builtOn;
};

} // namespace vevuvi
