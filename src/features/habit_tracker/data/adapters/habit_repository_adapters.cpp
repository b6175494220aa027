/*
 * Reads and writes a habit's goal link by loading the whole habit from the repository. Both
 * coroutines first take their own share of the repository, which keeps it alive across each
 * co_await even if the adapter is destroyed meanwhile.
 */
#include "features/habit_tracker/data/adapters/habit_repository_goal_links.h"

#include "core/errors/app_exception.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QCoro::Task<std::optional<HabitGoalLink>> HabitRepositoryGoalLinks::linkOf(QString habitId)
{
    const std::shared_ptr<HabitRepository> habits = _habits;
    const std::optional<Habit> habit = co_await habits->getHabitById(habitId);
    // nullopt means there is no such habit; a habit without a goal still gives a link, with empty
    // ids.
    if (!habit)
        co_return std::nullopt;
    co_return HabitGoalLink{.goalId = habit->goalId(), .milestoneId = habit->milestoneId()};
}

QCoro::Task<void> HabitRepositoryGoalLinks::storeLink(QString habitId, HabitGoalLink link, DateTime updatedAt)
{
    const std::shared_ptr<HabitRepository> habits = _habits;
    const std::optional<Habit> habit = co_await habits->getHabitById(habitId);
    if (!habit)
        throw NotFoundException(u"عادت پیدا نشد."_s);
    HabitPatch patch;
    patch.goalId = link.goalId;
    patch.milestoneId = link.milestoneId;
    patch.updatedAt = updatedAt;
    // Counts on from the habit just read, so revision 4 is stored as 5.
    patch.revision = habit->revision() + 1;
    Habit linked = habit->copyWith(patch);
    co_await habits->updateHabit(std::move(linked));
}

} // namespace vevuvi
