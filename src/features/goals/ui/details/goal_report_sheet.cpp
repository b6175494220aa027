#include "features/goals/ui/details/goal_report_sheet.h"

namespace vevuvi {

GoalReportSheet::GoalReportSheet(QString reportJson, QWidget *parent) : QWidget(parent), _text(std::move(reportJson)) {}

QCoro::Task<> GoalReportSheet::show(QWidget *, QString)
{
    co_return;
}

} // namespace vevuvi
