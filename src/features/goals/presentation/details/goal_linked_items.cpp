/*
 * Orders the tasks and habits linked to a goal and builds the Persian captions shown for them. The
 * file keeps no state: the caller passes in the current moment and the set of habit ids done
 * today. Passing the same `now` to the sorting and the captions keeps them in agreement, so a task
 * placed in the overdue band also reads as overdue. Task ordering rests on taskRank and taskDate,
 * and the caption functions reuse the same date and overdue rules.
 */
#include "features/goals/presentation/details/goal_linked_items.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/extensions/string_x.h"

#include <QDate>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi::goal_linked {

namespace {

// The conversion to local time comes first, because the calendar day of an instant depends on the
// zone: 22:00 UTC is already the next day at UTC+3:30.
QDate localDay(const DateTime &at)
{
    const DateTime local = at.toLocal();
    return QDate(local.year(), local.month(), local.day());
}

} // namespace

bool isOpen(const Task &task)
{
    return !task.isClosed();
}

// Only the due time counts here, not the date taskDate picks. A task scheduled for yesterday but
// due tomorrow is not overdue.
bool isOverdue(const Task &task, const DateTime &now)
{
    return isOpen(task) && task.dueAt() && task.dueAt()->isBefore(now);
}

std::optional<DateTime> taskDate(const Task &task)
{
    return task.scheduledAt() ? task.scheduledAt() : task.dueAt();
}

bool isToday(const std::optional<DateTime> &date, const DateTime &now)
{
    return date && localDay(*date) == localDay(now);
}

// The order of the checks sets the result, as the first match wins. Closed tasks leave first, so
// an old due date can't lift them to the top. Overdue is tested before today: a task due at 09:00
// today gets 0 when it is 10:00, not 1. A started task dated today gets 1, and one dated next week
// gets 2.
int taskRank(const Task &task, const DateTime &now)
{
    if (task.status() == TaskStatus::completed)
        return 5;
    if (task.status() == TaskStatus::cancelled || task.status() == TaskStatus::archived)
        return 6;
    if (isOverdue(task, now))
        return 0;
    if (isToday(taskDate(task), now))
        return 1;
    if (task.status() == TaskStatus::inProgress)
        return 2;
    if (taskDate(task))
        return 3;
    return 4;
}

// Sorts its own copy of the list, and the stable sort keeps the incoming order of tasks that tie
// on every key.
QList<Task> sortTasks(QList<Task> tasks, const DateTime &now)
{
    std::stable_sort(tasks.begin(), tasks.end(), [&now](const Task &a, const Task &b) {
        const int rankA = taskRank(a, now);
        const int rankB = taskRank(b, now);
        if (rankA != rankB)
            return rankA < rankB;
        const std::optional<DateTime> dateA = taskDate(a);
        const std::optional<DateTime> dateB = taskDate(b);
        // Besides putting dated tasks first, this leaves both dates set or both empty, which the
        // dereference of dateB below relies on.
        if (dateA.has_value() != dateB.has_value())
            return dateA.has_value();
        // Equal moments must fall through to the creation time. Returning here for them would
        // leave that last key unused for dated tasks.
        if (dateA && !dateA->isAtSameMomentAs(*dateB))
            return dateA->isBefore(*dateB);
        return a.createdAt().isBefore(b.createdAt());
    });
    return tasks;
}

QString scheduleLabel(const Task &task, const DateTime &now)
{
    const std::optional<DateTime> date = taskDate(task);
    if (!date)
        return taskStatusLabel(task.status());
    const DateTime local = date->toLocal();
    // A local time of 00:00 is taken as a date without a clock time, so the caption then shows the
    // day alone.
    const QString time =
        local.hour() != 0 || local.minute() != 0 ? u"، "_s + TimeFormatter::formatClock(local) : QString();
    // Tested before the day names, so a task due earlier today reads as overdue instead of as
    // today.
    if (isOverdue(task, now))
        return u"عقب‌افتاده · "_s + DateFormatter::format(local, AppDateFormatStyle::compact) + time;
    // Counts calendar days, not spans of 24 hours: from 23:00 to 01:00 the next morning is 1,
    // which reads as tomorrow. Past days are negative and fall through to the compact date.
    const qint64 days = localDay(now).daysTo(localDay(local));
    if (days == 0)
        return u"امروز"_s + time;
    if (days == 1)
        return u"فردا"_s + time;
    return DateFormatter::format(local, AppDateFormatStyle::compact) + time;
}

QString durationLabel(const Task &task)
{
    if (!task.estimatedDuration())
        return u"بدون مدت"_s;
    return TimeFormatter::formatDuration(*task.estimatedDuration(), true);
}

// Empty pieces are skipped so that no separator stands alone. A milestone id the goal can't
// resolve adds nothing.
QString taskSubtitle(const Task &task, const Goal &goal, const DateTime &now)
{
    QStringList parts;
    const auto add = [&parts](const QString &text) {
        if (!text.isEmpty())
            parts.append(text);
    };
    add(scheduleLabel(task, now));
    if (task.milestoneId()) {
        if (const std::optional<Milestone> milestone = goal.milestoneById(*task.milestoneId()))
            add(milestone->title());
    }
    add(durationLabel(task));
    return parts.join(u" · "_s);
}

// The total includes cancelled and archived tasks, so completed and open need not add up to it:
// two completed, two open and one cancelled give 2 of 5 done and 2 open.
QString tasksSummary(const QList<Task> &tasks)
{
    if (tasks.isEmpty())
        return u"هنوز کاری تعریف نشده"_s;
    const auto completed = std::count_if(tasks.begin(), tasks.end(),
                                         [](const Task &task) { return task.status() == TaskStatus::completed; });
    const auto open = std::count_if(tasks.begin(), tasks.end(), [](const Task &task) { return isOpen(task); });
    return StringX::toPersianDigits(QString::number(completed)) + u" از "_s
           + StringX::toPersianDigits(QString::number(tasks.size())) + u" انجام شده · "_s
           + StringX::toPersianDigits(QString::number(open)) + u" باز"_s;
}

// Being done today outweighs being archived, so an archived habit not yet done stands before an
// active one that is. Titles compare by character code, not by the locale's alphabet.
QList<Habit> sortHabits(QList<Habit> habits, const QSet<QString> &doneToday)
{
    std::stable_sort(habits.begin(), habits.end(), [&doneToday](const Habit &a, const Habit &b) {
        const bool doneA = doneToday.contains(a.id());
        const bool doneB = doneToday.contains(b.id());
        if (doneA != doneB)
            return !doneA;
        if (a.isArchived() != b.isArchived())
            return !a.isArchived();
        return a.title() < b.title();
    });
    return habits;
}

QString habitSubtitle(const Habit &habit, const Goal &goal)
{
    QStringList parts{StringX::toPersianDigits(QString::number(habit.schedule().targetDaysPerWeek()))
                      + u" روز در هفته"_s};
    if (habit.milestoneId()) {
        if (const std::optional<Milestone> milestone = goal.milestoneById(*habit.milestoneId()))
            parts.append(milestone->title());
    }
    if (habit.isArchived())
        parts.append(u"بایگانی‌شده"_s);
    return parts.join(u" · "_s);
}

// Counts the listed habits found in the set, not the size of the set, so ids of habits outside the
// list don't raise the number.
QString habitsSummary(const QList<Habit> &habits, const QSet<QString> &doneToday)
{
    if (habits.isEmpty())
        return u"هنوز عادتی به هدف کمک نمی‌کند"_s;
    const auto done = std::count_if(habits.begin(), habits.end(),
                                    [&doneToday](const Habit &habit) { return doneToday.contains(habit.id()); });
    return StringX::toPersianDigits(QString::number(done)) + u" از "_s
           + StringX::toPersianDigits(QString::number(habits.size())) + u" امروز انجام شده"_s;
}

} // namespace vevuvi::goal_linked
