#pragma once

#include "features/goals/domain/goal.h"

#include <QCoroTask>
#include <QList>

namespace vevuvi {

// The store of goals.
class GoalRepository {
public:
    virtual ~GoalRepository() = default;

    // Archived goals only when asked for.
    virtual QCoro::Task<QList<Goal>> getGoals(bool includeArchived = false) = 0;
};

// The goal store while goals are not part of the program: there are none.
class EmptyGoalRepository final : public GoalRepository {
public:
    QCoro::Task<QList<Goal>> getGoals(bool includeArchived = false) override;
};

} // namespace vevuvi
