/*
 * Builds the next goal screen state by copying the current one and laying a change over it,
 * leaving the source state as it was. Values go in first and the clear flags run last, which is
 * what lets a flag beat a value in the same change. messageNumber has no counterpart in the
 * change, so a copy carries the old number on.
 */
#include "features/goals/presentation/bloc/goal_state.h"

namespace vevuvi {

namespace {

template <typename T>
void take(T &field, const std::optional<T> &value)
{
    if (value)
        field = *value;
}

// The more specialised overload, chosen for fields that are optional themselves. An empty value
// means keep here too, so it can't be used to empty a field.
template <typename T>
void take(std::optional<T> &field, const std::optional<T> &value)
{
    if (value)
        field = value;
}

} // namespace

GoalState GoalState::copyWith(const GoalStateChange &change) const
{
    GoalState next = *this;
    take(next.status, change.status);
    // Collections are copied, so the caller's later changes never reach the state.
    take(next.goals, change.goals);
    take(next.selected, change.selected);
    take(next.progress, change.progress);
    take(next.progressByGoalId, change.progressByGoalId);
    take(next.weeklyReviewSummary, change.weeklyReviewSummary);
    take(next.advancedSummary, change.advancedSummary);
    take(next.revisions, change.revisions);
    take(next.revisionsLoading, change.revisionsLoading);
    take(next.reportJson, change.reportJson);
    take(next.reportVersion, change.reportVersion);
    take(next.lastDeletedGoalId, change.lastDeletedGoalId);
    take(next.lastCreatedGoalId, change.lastCreatedGoalId);
    take(next.failure, change.failure);
    take(next.message, change.message);
    take(next.missingGoalId, change.missingGoalId);
    // Assigned directly, not through take(): a change without an id must drop the old one.
    next.requestId = change.requestId;
    // The list and progressByGoalId stay, as they don't depend on the selection.
    if (change.clearSelection) {
        next.selected.reset();
        next.progress.reset();
        next.weeklyReviewSummary.reset();
        next.advancedSummary.reset();
        next.revisions.clear();
        next.revisionsLoading = false;
    }
    if (change.clearReport)
        next.reportJson.reset();
    if (change.clearLastDeletedGoal)
        next.lastDeletedGoalId.reset();
    if (change.clearLastCreatedGoal)
        next.lastCreatedGoalId.reset();
    if (change.clearFailure)
        next.failure.reset();
    if (change.clearMessage)
        next.message.reset();
    if (change.clearMissingGoal)
        next.missingGoalId.reset();
    return next;
}

} // namespace vevuvi
