/*
 * Sorts a flat task list into the sections a screen shows, all measured against one `now`.
 * `fromTasks` makes a single pass that files each task, then orders every section with a stable
 * sort, so ties keep their input order. Days are compared as local calendar dates through
 * `localDate`, while due times are compared as instants. The sections overlap on purpose: an open
 * task is in the active list and also in a day group or the unscheduled list.
 */
#include "features/tasks/presentation/models/task_list_sections.h"

#include "core/datetime/civil_calendar.h"

#include <QDate>

#include <algorithm>
#include <map>

namespace vevuvi {

namespace {

constexpr qint64 usPerDay = 86'400'000'000;
// The Julian day of 1970-01-01.
constexpr qint64 epochJulianDay = 2'440'588;
// The schedule wins over the due date: a task scheduled on the 3rd and due on the 5th belongs to
// the 3rd.
std::optional<QDate> effectiveDay(const Task &task)
{
    if (task.scheduledAt())
        return TaskListSections::localDate(*task.scheduledAt());
    if (task.dueAt())
        return TaskListSections::localDate(*task.dueAt());
    return std::nullopt;
}

int rank(const Task &task)
{
    return taskPriorityRank(task.priority());
}

// Most recently updated first.
bool newerFirst(const Task &a, const Task &b)
{
    return a.updatedAt().isAfter(b.updatedAt());
}

bool withinDayBefore(const Task &a, const Task &b)
{
    const bool aTimed = a.scheduledAt().has_value();
    const bool bTimed = b.scheduledAt().has_value();
    if (aTimed != bTimed)
        return aTimed;
    if (aTimed && *a.scheduledAt() != *b.scheduledAt())
        return a.scheduledAt()->isBefore(*b.scheduledAt());
    if (rank(a) != rank(b))
        return rank(a) > rank(b);
    if (a.dueAt() && b.dueAt() && *a.dueAt() != *b.dueAt())
        return a.dueAt()->isBefore(*b.dueAt());
    return newerFirst(a, b);
}

// Lower buckets come first: undated high or critical tasks (0), then dated ones of any priority
// (1), then the other undated ones (2).
int activeBucket(const Task &task)
{
    if (task.scheduledAt() || task.dueAt())
        return 1;
    return task.priority() == TaskPriority::high || task.priority() == TaskPriority::critical ? 0 : 2;
}

bool activeBefore(const Task &a, const Task &b)
{
    const int bucketA = activeBucket(a);
    const int bucketB = activeBucket(b);
    if (bucketA != bucketB)
        return bucketA < bucketB;
    if (bucketA == 1 && a.scheduledAt() && b.scheduledAt() && *a.scheduledAt() != *b.scheduledAt())
        return a.scheduledAt()->isBefore(*b.scheduledAt());
    if (rank(a) != rank(b))
        return rank(a) > rank(b);
    return newerFirst(a, b);
}

// Looks at the due time first, the reverse of `effectiveDay`. An overdue task has at least one of
// the two dates, so the last return only covers other callers.
DateTime overdueKey(const Task &task)
{
    if (task.dueAt())
        return *task.dueAt();
    if (task.scheduledAt())
        return *task.scheduledAt();
    return task.updatedAt();
}

} // namespace

QDate TaskListSections::localDate(const DateTime &moment)
{
    // One look-up of the zone's offset, where the date's fields would take one each.
    const qint64 wall = moment.microsecondsSinceEpoch() + moment.toLocal().timeZoneOffset().count();
    // Floor division keeps moments before 1970 on the right day: a wall time of -1 gives day -1,
    // 1969-12-31, where plain division would give day 0.
    return QDate::fromJulianDay(civil::floorDiv(wall, usPerDay) + epochJulianDay);
}

bool TaskListSections::isOverdueAt(const Task &task, const DateTime &now)
{
    if (task.isClosed())
        return false;
    if (task.dueAt() && task.dueAt()->isBefore(now))
        return true;
    // A schedule lapses by day, a due time by instant. At 15:00, a task scheduled for 09:00 today
    // is not overdue, but one due at 09:00 today is.
    return task.scheduledAt() && localDate(*task.scheduledAt()) < localDate(now);
}

TaskListSections TaskListSections::fromTasks(const QList<Task> &tasks, const DateTime &now)
{
    TaskListSections s;
    const QDate today = localDate(now);
    // A completion outside these instants cannot fall on the local today.
    const qint64 around = now.microsecondsSinceEpoch();
    const auto nearToday = [around](const DateTime &moment) {
        const qint64 us = moment.microsecondsSinceEpoch();
        return us > around - usPerDay - offsetBound && us < around + usPerDay + offsetBound;
    };
    // The map iterates by ascending date, so the day groups come out in calendar order without a
    // sort of their own.
    std::map<QDate, QList<Task>> groups;
    for (const Task &task : tasks) {
        if (task.status() == TaskStatus::completed) {
            // The cheap range test runs first and spares old completions the zone look-up in
            // `localDate`; the date comparison still decides.
            if (task.completedAt() && nearToday(*task.completedAt()) && localDate(*task.completedAt()) == today)
                s._completedToday << task;
            continue;
        }
        // Added before the closed check, so a task closed without being completed is listed here
        // and in no other section.
        s._active << task;
        if (task.isClosed())
            continue;
        const std::optional<QDate> day = effectiveDay(task);
        if (!day)
            s._unscheduled << task;
        else
            groups[*day] << task;
        // Overdue takes precedence: a task scheduled for today whose due time has passed goes here
        // and not under today, though it stays in today's day group.
        if (isOverdueAt(task, now))
            s._overdue << task;
        else if (day == today)
            s._today << task;
    }
    std::stable_sort(s._active.begin(), s._active.end(), activeBefore);
    // The dereferences hold because only tasks with a completion time were added above.
    std::stable_sort(s._completedToday.begin(), s._completedToday.end(),
                     [](const Task &a, const Task &b) { return a.completedAt()->isBefore(*b.completedAt()); });
    std::stable_sort(s._overdue.begin(), s._overdue.end(), [](const Task &a, const Task &b) {
        if (rank(a) != rank(b))
            return rank(a) > rank(b);
        return overdueKey(a).isBefore(overdueKey(b));
    });
    std::stable_sort(s._today.begin(), s._today.end(), withinDayBefore);
    std::stable_sort(s._unscheduled.begin(), s._unscheduled.end(), [](const Task &a, const Task &b) {
        if (rank(a) != rank(b))
            return rank(a) > rank(b);
        return newerFirst(a, b);
    });
    for (auto &[day, dayTasks] : groups) {
        std::stable_sort(dayTasks.begin(), dayTasks.end(), withinDayBefore);
        s._dayGroups << TaskDayGroup{DateTime::local(day.year(), day.month(), day.day()), dayTasks};
    }
    return s;
}

// Accepts any moment of the wanted day, since both sides are reduced to local dates. Days without
// open tasks have no group and give an empty result.
std::optional<TaskDayGroup> TaskListSections::groupForDay(const DateTime &day) const
{
    const QDate wanted = localDate(day);
    for (const TaskDayGroup &group : _dayGroups) {
        if (localDate(group.date) == wanted)
            return group;
    }
    return std::nullopt;
}

QList<Task> TaskListSections::sortCompletedHistory(const QList<Task> &tasks)
{
    QList<Task> completed;
    for (const Task &task : tasks) {
        if (task.status() == TaskStatus::completed)
            completed << task;
    }
    // A completed task without a completion time is placed by its last update instead.
    const auto key = [](const Task &task) { return task.completedAt().value_or(task.updatedAt()); };
    std::stable_sort(completed.begin(), completed.end(),
                     [&](const Task &a, const Task &b) { return key(a).isAfter(key(b)); });
    return completed;
}

} // namespace vevuvi
