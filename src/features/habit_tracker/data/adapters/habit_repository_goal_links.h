#pragma once

#include "features/goals/domain/habit_goal_links.h"

#include <memory>

namespace vevuvi {

class HabitRepository;

// The goal link use cases' view of the habits, over the habit repository.
class HabitRepositoryGoalLinks final : public HabitGoalLinks {
public:
    explicit HabitRepositoryGoalLinks(std::shared_ptr<HabitRepository> habits) : _habits(std::move(habits)) {}

    QCoro::Task<std::optional<HabitGoalLink>> linkOf(QString habitId) override;
    QCoro::Task<void> storeLink(QString habitId, HabitGoalLink link, DateTime updatedAt) override;

private:
    std::shared_ptr<HabitRepository> _habits;
};

} // namespace vevuvi
