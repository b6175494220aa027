#pragma once

#include "core/datetime/date_time.h"
#include "features/tasks/domain/entities/task.h"

#include <QDate>
#include <QList>

#include <optional>

namespace vevuvi {

// The open tasks of one local day.
struct TaskDayGroup {
    // Local midnight of the day.
    DateTime date;
    QList<Task> tasks;
};

// A task list split into the sections the list views show, for a reference moment.
// Open means not completed, cancelled or archived; a task's effective day is the local date
// of its scheduled time, else of its due time.
class TaskListSections {
public:
    static TaskListSections fromTasks(const QList<Task> &tasks, const DateTime &now);
    // Only the completed tasks, newest completion (else update) first.
    static QList<Task> sortCompletedHistory(const QList<Task> &tasks);

    // Every task that is not completed.
    const QList<Task> &active() const noexcept { return _active; }
    // Completed on the reference day, oldest completion first.
    const QList<Task> &completedToday() const noexcept { return _completedToday; }
    const QList<Task> &overdue() const noexcept { return _overdue; }
    // Not overdue, effective day the reference day.
    const QList<Task> &today() const noexcept { return _today; }
    // Neither scheduled nor due.
    const QList<Task> &unscheduled() const noexcept { return _unscheduled; }
    // By day ascending.
    const QList<TaskDayGroup> &dayGroups() const noexcept { return _dayGroups; }

    // The group of the local day of `day`, or none.
    std::optional<TaskDayGroup> groupForDay(const DateTime &day) const;

    // The local date of `moment`.
    static QDate localDate(const DateTime &moment);
    // Wider than any zone's offset from UTC, in microseconds: a moment further than this from a
    // day's UTC bounds has a local date other than that day.
    static constexpr qint64 offsetBound = 2 * 86'400'000'000;
    // Open and, at `now`, due before it or scheduled on an earlier local day.
    static bool isOverdueAt(const Task &task, const DateTime &now);

private:
    QList<Task> _active;
    QList<Task> _completedToday;
    QList<Task> _overdue;
    QList<Task> _today;
    QList<Task> _unscheduled;
    QList<TaskDayGroup> _dayGroups;
};

} // namespace vevuvi
