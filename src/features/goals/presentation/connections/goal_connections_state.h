#pragma once

#include "core/errors/failure.h"
#include "features/goals/domain/usecases/get_goal_connections.h"

#include <QString>

#include <optional>

namespace vevuvi {

enum class GoalConnectionsStatus { initial, loading, ready, saving, failure };

struct GoalConnectionsChange;

// The tasks and habits of the goal a details page shows. No ==: every new state is announced.
struct GoalConnectionsState {
    GoalConnectionsStatus status = GoalConnectionsStatus::initial;
    // Absent until a load.
    std::optional<QString> goalId;
    // The last loaded lists, kept through later loading, saving and failure states.
    std::optional<GoalConnections> connections;
    std::optional<Failure> failure;
    // One-shot success message of the last mutation.
    std::optional<QString> message;

    // A copy with `status` and the change; a clear flag wins over a value.
    GoalConnectionsState copyWith(GoalConnectionsStatus next, const GoalConnectionsChange &change) const;
};

// Absent fields are kept.
struct GoalConnectionsChange {
    std::optional<QString> goalId;
    std::optional<GoalConnections> connections;
    std::optional<Failure> failure;
    std::optional<QString> message;
    bool clearFailure = false;
    bool clearMessage = false;
};

// What a mutation came to: stored and reloaded, failed with its failure, or not run (another
// load or mutation was under way, no goal was loaded, or there was nothing to write).
struct GoalConnectionsOutcome {
    bool done = false;
    std::optional<Failure> failure;

    bool dropped() const noexcept { return !done && !failure; }
};

} // namespace vevuvi
