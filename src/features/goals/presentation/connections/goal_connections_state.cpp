/*
 * Builds the next connections state from the current one, a required status and whichever fields
 * the change holds. Flags are applied after values. goalId and connections have no flag, so once
 * set they can be replaced but not emptied.
 */
#include "features/goals/presentation/connections/goal_connections_state.h"

namespace vevuvi {

GoalConnectionsState GoalConnectionsState::copyWith(GoalConnectionsStatus next,
                                                    const GoalConnectionsChange &change) const
{
    GoalConnectionsState copy = *this;
    copy.status = next;
    if (change.goalId)
        copy.goalId = change.goalId;
    if (change.connections)
        copy.connections = change.connections;
    if (change.failure)
        copy.failure = change.failure;
    if (change.message)
        copy.message = change.message;
    if (change.clearFailure)
        copy.failure.reset();
    if (change.clearMessage)
        copy.message.reset();
    return copy;
}

} // namespace vevuvi
