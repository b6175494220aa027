#pragma once

#include "core/datetime/date_time.h"
#include "features/habit_tracker/domain/entities/habit.h"
#include "features/tasks/domain/entities/task.h"

#include <QList>
#include <QString>

namespace vevuvi {

// The day's tasks: overdue, the day's open ones, the open ones without any date (when
// `includeUndated`), then those completed that day.
QList<Task> todayActionTasks(const QList<Task> &tasks, const DateTime &now, bool includeUndated);

// "آماده شروع" for nothing, "4 مورد امروز" while none is done, else "2 از 5".
QString todayProgressChip(int done, int total);
// done ÷ total, 0 for no items.
double todayProgressFraction(int done, int total);

// The line under a task row: "انجام شد", or when, then the estimate in minutes.
QString todayTaskMetadata(const Task &task);

// A whole number without decimals, any other with one.
QString todayHabitValueText(double value);

// What a habit row shows for the day's value.
struct TodayHabitRowModel {
    bool done = false;
    // A target of 1 or less: one button ticks it.
    bool singleUnit = true;
    // "انجام شد" when done, else "2 از 3 بار".
    QString line;
    // value ÷ target within 0 and 1.
    double fraction = 0.0;
    bool canDecrease = false;
};
TodayHabitRowModel todayHabitRow(const Habit &habit, double value);

// "نمایش کمتر" while expanded, else "نمایش همه 5 مورد".
QString todayShowMoreText(bool expanded, int count);

} // namespace vevuvi
