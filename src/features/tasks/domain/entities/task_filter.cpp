/*
 * Copies a filter with changes and tells whether it sets any condition.
 */
#include "features/tasks/domain/entities/task_filter.h"

namespace vevuvi {

TaskFilter TaskFilter::copyWith(const Patch &patch) const
{
    TaskFilter copy = *this;
    if (patch.query)
        copy.query = *patch.query;
    if (patch.statuses)
        copy.statuses = *patch.statuses;
    if (patch.onlyWithoutGoal)
        copy.onlyWithoutGoal = *patch.onlyWithoutGoal;
    copy.goalId = patch.goalId.applyTo(goalId);
    return copy;
}

bool TaskFilter::isEmpty() const
{
    // A query of spaces alone counts as empty. includeArchived counts as a condition although it
    // widens the result, because it departs from the default filter.
    return query.trimmed().isEmpty() && statuses.isEmpty() && priorities.isEmpty() && energyRequirements.isEmpty()
           && tags.isEmpty() && !goalId && !onlyWithoutGoal && !includeArchived && !dateRange;
}

} // namespace vevuvi
