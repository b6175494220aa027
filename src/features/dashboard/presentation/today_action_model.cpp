/*
 * Turns tasks, habits and progress counts into the texts and row values the today list shows. The
 * functions hold no state and call on each other little: the habit row builds its line from the
 * habit value text, while the task list leaves its grouping to `TaskListSections`. Numbers become
 * Persian digits as each text is put together.
 */
#include "features/dashboard/presentation/today_action_model.h"

#include "core/datetime/time_formatter.h"
#include "core/extensions/display_text.h"
#include "core/extensions/string_x.h"
#include "features/tasks/presentation/models/task_list_sections.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace vevuvi {

using namespace Qt::StringLiterals;

QList<Task> todayActionTasks(const QList<Task> &tasks, const DateTime &now, bool includeUndated)
{
    // The sections are worked out once from `now`; the order of the additions below is the order
    // on screen.
    const TaskListSections sections = TaskListSections::fromTasks(tasks, now);
    QList<Task> result = sections.overdue() + sections.today();
    if (includeUndated)
        result += sections.unscheduled();
    result += sections.completedToday();
    return result;
}

QString todayProgressChip(int done, int total)
{
    if (total == 0)
        return u"آماده شروع"_s;
    if (done == 0)
        return StringX::toPersianDigits(QString::number(total)) + u" مورد امروز"_s;
    return StringX::toPersianDigits(QString::number(done)) + u" از "_s
           + StringX::toPersianDigits(QString::number(total));
}

double todayProgressFraction(int done, int total)
{
    return total == 0 ? 0.0 : double(done) / double(total);
}

// A completed task gets its one word and nothing else. Otherwise `dueAt` counts only without a
// scheduled time, and a local 00:00 stands for a date with no clock time.
QString todayTaskMetadata(const Task &task)
{
    if (task.status() == TaskStatus::completed)
        return u"انجام شد"_s;
    QStringList parts;
    if (!task.scheduledAt()) {
        parts << (task.dueAt() ? u"دارای موعد"_s : u"بدون زمان"_s);
    } else {
        const DateTime at = task.scheduledAt()->toLocal();
        if (at.hour() != 0 || at.minute() != 0)
            parts << leftToRightText(TimeFormatter::formatClock(at));
        else
            parts << u"امروز"_s;
    }
    if (task.estimatedDuration()) {
        // The cast drops part minutes: 90 seconds give 1, and 30 seconds give 0, which is left
        // out.
        const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(*task.estimatedDuration()).count();
        if (minutes >= 1)
            parts << StringX::toPersianDigits(QString::number(minutes)) + u" دقیقه"_s;
    }
    return parts.join(u" · "_s);
}

QString todayHabitValueText(double value)
{
    // Infinity equals its own floor, so the finite check keeps it away from the integer cast,
    // which is undefined for it.
    if (std::isfinite(value) && value == std::floor(value))
        return StringX::toPersianDigits(QString::number(qint64(value)));
    return StringX::toPersianNumberText(QString::number(value, 'f', 1));
}

TodayHabitRowModel todayHabitRow(const Habit &habit, double value)
{
    const double target = habit.targetValue();
    TodayHabitRowModel row;
    // A target of 0 or less has nothing to reach, so the row is done and its fraction is 1; this
    // also avoids dividing by 0.
    row.done = !(target > 0) || meetsTarget(value, target);
    row.singleUnit = target <= 1;
    row.line = row.done ? u"انجام شد"_s
                        : todayHabitValueText(value) + u" از "_s + todayHabitValueText(target) + u' ' + habit.unit();
    row.fraction = target > 0 ? std::clamp(value / target, 0.0, 1.0) : 1.0;
    row.canDecrease = value > 0;
    return row;
}

QString todayShowMoreText(bool expanded, int count)
{
    // `+` binds tighter than `?:`, so the count belongs to the collapsed text alone.
    return expanded ? u"نمایش کمتر"_s : u"نمایش همه "_s + StringX::toPersianDigits(QString::number(count)) + u" مورد"_s;
}

} // namespace vevuvi
