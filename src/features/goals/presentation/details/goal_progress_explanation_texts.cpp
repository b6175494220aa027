#include "features/goals/presentation/details/goal_progress_explanation_texts.h"

namespace vevuvi::goal_explanation {

QString sheetName(GoalSuccessCriterion)
{
    return {};
}

QString breakdownName(GoalSuccessCriterion)
{
    return {};
}

QString icon(GoalSuccessCriterion)
{
    return {};
}

QString percentText(double)
{
    return {};
}

QString criterionDetail(const Goal &, const GoalProgress &, GoalSuccessCriterion)
{
    return {};
}

QString combinationText(const Goal &)
{
    return {};
}

} // namespace vevuvi::goal_explanation
