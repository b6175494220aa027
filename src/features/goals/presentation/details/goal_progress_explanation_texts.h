#pragma once

#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/goal_progress_engine.h"

#include <QString>

namespace vevuvi::goal_explanation {

// The criterion's name in the explanation sheet and in the breakdown card.
QString sheetName(GoalSuccessCriterion criterion);
QString breakdownName(GoalSuccessCriterion criterion);
// An icon name of the design system.
QString icon(GoalSuccessCriterion criterion);
// The ratio clamped to 0..1 as a rounded percentage and "٪", in ASCII digits.
QString percentText(double ratio);
// The sentence under a criterion, from the goal's own figures.
QString criterionDetail(const Goal &goal, const GoalProgress &progress, GoalSuccessCriterion criterion);
// How several criteria make one percentage, by the goal's match policy.
QString combinationText(const Goal &goal);

} // namespace vevuvi::goal_explanation
