#include "features/goals/ui/details/goal_revision_sheet.h"

#include "features/goals/presentation/bloc/goal_bloc.h"

#include <QVBoxLayout>

namespace vevuvi {

GoalRevisionSheet::GoalRevisionSheet(std::shared_ptr<GoalBloc> bloc, QString goalId, QWidget *parent)
    : QWidget(parent), _bloc(std::move(bloc)), _goalId(std::move(goalId)), _content(new QVBoxLayout(this))
{
}

QCoro::Task<> GoalRevisionSheet::show(QWidget *, std::shared_ptr<GoalBloc>, QString)
{
    co_return;
}

QCoro::Task<> GoalRevisionSheet::restore(int)
{
    co_return;
}

void GoalRevisionSheet::render() {}

} // namespace vevuvi
