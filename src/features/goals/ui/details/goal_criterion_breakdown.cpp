#include "features/goals/ui/details/goal_criterion_breakdown.h"

#include <QVBoxLayout>

namespace vevuvi {

GoalCriterionBreakdown::GoalCriterionBreakdown(QWidget *parent) : QWidget(parent), _rows(new QVBoxLayout(this)) {}

void GoalCriterionBreakdown::setProgress(const GoalProgress &progress)
{
    setVisible(!progress.criterionRatios.isEmpty());
}

} // namespace vevuvi
