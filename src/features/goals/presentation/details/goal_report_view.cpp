#include "features/goals/presentation/details/goal_report_view.h"

namespace vevuvi {

GoalReportView GoalReportView::decode(const QString &)
{
    return {};
}

namespace goal_report {

QString percentText(const Value &)
{
    return {};
}

QString numberText(const Value &)
{
    return {};
}

} // namespace goal_report
} // namespace vevuvi
