#pragma once

#include "core/shared/state_machine.h"
#include "features/goals/domain/entities/goal.h"

#include <QList>

#include <variant>

namespace vevuvi {

// The goal list's status: initial and loading mean that the list is still loading.
enum class GoalViewStatus { initial, loading, ready, failure };

struct GoalState {
    GoalViewStatus status = GoalViewStatus::initial;
    QList<Goal> goals;
};

// Reload the goal list.
struct GoalStarted {};
using GoalEvent = std::variant<GoalStarted>;

// Which goals a goal list shows, and what a newly created goal's details page offers first.
enum class GoalOwnershipScope { personal, shared, partner };
enum class GoalPostCreateAction { none, task, habit, milestone };

// The goal list state machine as the shell and its pages use it.
class GoalBlocPort : public Cubit<GoalState> {
public:
    virtual void add(GoalEvent event) = 0;

protected:
    GoalBlocPort() : Cubit<GoalState>(GoalState{}) {}
};

// Holds no goals: a reload ends ready and empty.
class EmptyGoalBloc final : public GoalBlocPort {
public:
    void add(GoalEvent) override { emitState(GoalState{GoalViewStatus::ready, {}}); }
};

} // namespace vevuvi
