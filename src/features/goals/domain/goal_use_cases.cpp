/*
 * Answers the goal use cases for a program that holds no goals. The goal list is empty whether or
 * not archived goals are asked for, and linking a task or habit, or unlinking a task, ends in
 * NotFoundException. Only unlinking a habit touches a store: it reads the habit's link, checks it
 * against the given goal and writes an empty link back.
 */
#include "features/goals/domain/goal_repository.h"
#include "features/goals/domain/habit_goal_links.h"
#include "features/goals/domain/link_habit_to_goal.h"
#include "features/goals/domain/link_task_to_goal.h"
#include "features/goals/domain/unlink_habit_from_goal.h"
#include "features/goals/domain/unlink_task_from_goal.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QCoro::Task<QList<Goal>> EmptyGoalRepository::getGoals(bool)
{
    co_return QList<Goal>{};
}

QCoro::Task<void> LinkTaskToGoal::call(QString, std::optional<QString>, QString)
{
    throw NotFoundException(u"هدف پیدا نشد."_s);
    // Never reached, but a function is a coroutine only if its body holds a co_ keyword. With it
    // the exception travels inside the task and surfaces where the task is awaited, not at the
    // call itself.
    co_return;
}

QCoro::Task<void> UnlinkTaskFromGoal::call(QString, QString)
{
    throw NotFoundException(u"هدف پیدا نشد."_s);
    co_return;
}

QCoro::Task<void> LinkHabitToGoal::call(QString, QString, std::optional<QString>)
{
    throw NotFoundException(u"هدف پیدا نشد."_s);
    co_return;
}

QCoro::Task<void> UnlinkHabitFromGoal::call(QString goalId, QString habitId)
{
    // Copies in the coroutine frame keep both services alive across the awaits, even if this use
    // case is destroyed meanwhile.
    const std::shared_ptr<HabitGoalLinks> habits = _habits;
    const std::shared_ptr<ClockService> clock = _clock;
    const std::optional<HabitGoalLink> link = co_await habits->linkOf(habitId);
    if (!link)
        throw NotFoundException(u"عادت پیدا نشد."_s);
    // A missing goal id and a blank one both become empty text and count as not linked, so the
    // call ends quietly without a write or a new update time.
    const QString current = link->goalId.value_or(QString()).trimmed();
    if (current.isEmpty())
        co_return;
    // Both sides are trimmed, so " g1 " matches a stored "g1"; the comparison is still
    // case-sensitive.
    if (current != goalId.trimmed())
        throw ConflictException(u"این عادت به هدف دیگری متصل است."_s);
    // A default link has neither goal nor milestone, so the milestone goes together with its goal.
    const HabitGoalLink none;
    co_await habits->storeLink(habitId, none, clock->utcNow());
}

} // namespace vevuvi
