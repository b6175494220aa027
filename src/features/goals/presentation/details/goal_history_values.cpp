/*
 * Supplies the texts and icon names for choosing what happens to a goal's connections on
 * completion, and for listing its past changes. The choice texts are worked out from the
 * connections passed in, so their counts are as current as that argument. Nothing here changes a
 * goal or its links; the functions describe and select.
 */
#include "features/goals/presentation/details/goal_history_values.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/extensions/string_x.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi::goal_history {

// Open is defined by exclusion, so a task status added later counts as open until it is listed
// here.
int openTaskCount(const GoalConnections &connections)
{
    return int(std::count_if(connections.linkedTasks.cbegin(), connections.linkedTasks.cend(), [](const Task &task) {
        const TaskStatus status = task.status();
        return status != TaskStatus::completed && status != TaskStatus::cancelled && status != TaskStatus::archived;
    }));
}

QString completionTitle(GoalCompletionConnectionAction action)
{
    switch (action) {
    case GoalCompletionConnectionAction::keepAll:
        return u"همه ارتباط‌ها حفظ شوند"_s;
    case GoalCompletionConnectionAction::unlinkOpenTasks:
        return u"کارهای باز مستقل شوند"_s;
    case GoalCompletionConnectionAction::unlinkHabits:
        return u"عادت‌ها مستقل ادامه پیدا کنند"_s;
    case GoalCompletionConnectionAction::unlinkOpenTasksAndHabits:
        return u"کارهای باز و عادت‌ها مستقل شوند"_s;
    }
    return {};
}

// Describes the effect of a choice on these particular connections. The two single-group choices
// name a count, or say that nothing would change when their group is empty; the other two have
// fixed texts.
QString completionDescription(GoalCompletionConnectionAction action, const GoalConnections &connections)
{
    switch (action) {
    case GoalCompletionConnectionAction::keepAll:
        return u"کارها و عادت‌ها همان‌طور متصل می‌مانند. پیشنهاد پیش‌فرض."_s;
    case GoalCompletionConnectionAction::unlinkOpenTasks: {
        // Uses openTaskCount() and not the length of the list: with five linked tasks of which two
        // are completed, the text says 3.
        const int open = openTaskCount(connections);
        if (open == 0)
            return u"کار بازی وجود ندارد؛ این گزینه تغییری ایجاد نمی‌کند."_s;
        return StringX::toPersianDigits(QString::number(open))
               + u" کار باز از هدف جدا می‌شود و در فهرست کارها باقی می‌ماند."_s;
    }
    case GoalCompletionConnectionAction::unlinkHabits: {
        // Every linked habit counts, as habits are not filtered by any status here.
        const auto habits = connections.linkedHabits.size();
        if (habits == 0)
            return u"عادت متصلی وجود ندارد؛ این گزینه تغییری ایجاد نمی‌کند."_s;
        return StringX::toPersianDigits(QString::number(habits))
               + u" عادت از هدف جدا می‌شود؛ سابقه و زنجیره‌ها حفظ می‌شوند."_s;
    }
    case GoalCompletionConnectionAction::unlinkOpenTasksAndHabits:
        return u"ارتباط هر دو گروه برداشته می‌شود و داده‌هایشان حفظ می‌شود."_s;
    }
    return {};
}

QString completionIcon(GoalCompletionConnectionAction action)
{
    switch (action) {
    case GoalCompletionConnectionAction::keepAll:
        return u"link_rounded"_s;
    case GoalCompletionConnectionAction::unlinkOpenTasks:
        return u"task_alt_rounded"_s;
    case GoalCompletionConnectionAction::unlinkHabits:
        return u"repeat_rounded"_s;
    case GoalCompletionConnectionAction::unlinkOpenTasksAndHabits:
        return u"call_split_rounded"_s;
    }
    return {};
}

// Walks the list from its end and stops after 12 entries: of 15 records it returns the 15th down
// to the 4th. It doesn't sort, so the result is newest first only if the input really is oldest
// first. An empty list gives an empty one.
QList<GoalChangeRecord> latestChanges(const QList<GoalChangeRecord> &oldestFirst)
{
    QList<GoalChangeRecord> newest;
    for (auto it = oldestFirst.crbegin(); it != oldestFirst.crend() && newest.size() < 12; ++it)
        newest.append(*it);
    return newest;
}

QString changeIcon(GoalChangeType type)
{
    // Without a default case, a new change type can show up as a compiler warning; until it gets a
    // case here its icon name is empty.
    switch (type) {
    case GoalChangeType::created:
        return u"add_circle_outline_rounded"_s;
    case GoalChangeType::edited:
        return u"edit_rounded"_s;
    case GoalChangeType::progressRecorded:
        return u"auto_graph_rounded"_s;
    case GoalChangeType::weeklyReviewed:
        return u"checklist_rounded"_s;
    case GoalChangeType::planningUpdated:
        return u"tune_rounded"_s;
    case GoalChangeType::tasksRedistributed:
        return u"swap_vert_rounded"_s;
    case GoalChangeType::paused:
        return u"pause_circle_rounded"_s;
    case GoalChangeType::resumed:
        return u"play_circle_outline_rounded"_s;
    case GoalChangeType::completed:
        return u"task_alt_rounded"_s;
    case GoalChangeType::abandoned:
        return u"cancel_rounded"_s;
    case GoalChangeType::archived:
        return u"archive_rounded"_s;
    case GoalChangeType::deadlineExtended:
        return u"event_repeat_rounded"_s;
    case GoalChangeType::duplicated:
        return u"content_copy_rounded"_s;
    case GoalChangeType::templateCreated:
        return u"dashboard_rounded"_s;
    case GoalChangeType::revisionRestored:
        return u"restart_alt_rounded"_s;
    }
    return {};
}

// Writes date, separator and clock in local time. Both parts come from the same converted value,
// so they can't fall on different sides of midnight.
QString dateTimeText(const DateTime &instant, const QString &separator)
{
    const DateTime local = instant.toLocal();
    // The separator is joined inside the try, so the fallback doesn't begin with a stray one. An
    // exception from the clock formatter itself isn't absorbed: the handler calls it again, and a
    // second throw reaches the caller.
    try {
        return DateFormatter::format(local, AppDateFormatStyle::compact) + separator
               + TimeFormatter::formatClock(local);
    } catch (...) {
        // A year the Persian calendar cannot write: the clock alone.
        return TimeFormatter::formatClock(local);
    }
}

} // namespace vevuvi::goal_history
