#include "features/goals/ui/details/goal_change_history.h"

#include <QVBoxLayout>

namespace vevuvi {

GoalChangeHistory::GoalChangeHistory(QWidget *parent) : QWidget(parent), _rows(new QVBoxLayout(this)) {}

void GoalChangeHistory::setHistory(const QList<GoalChangeRecord> &) {}

} // namespace vevuvi
