/*
 * Shows the editor for one goal of the shared list, found by its id, and looks it up again on each
 * change of the bloc. The list is searched before the status is read, so a goal that is still
 * listed keeps its editor view during a reload.
 */
#include "features/goals/ui/goal_by_id_page.h"

#include "features/goals/presentation/bloc/goal_bloc.h"

namespace vevuvi {
namespace {

const Goal *findGoal(const QList<Goal> &goals, const QString &id)
{
    for (const Goal &goal : goals) {
        if (goal.id() == id)
            return &goal;
    }
    return nullptr;
}

} // namespace

GoalByIdPage::GoalByIdPage(QString goalId, std::shared_ptr<GoalBloc> goals,
                           std::function<QWidget *(const Goal &)> editor, EntityPageBuilders builders, QWidget *parent)
    : EntityByIdPageBase(parent),
      _goalId(std::move(goalId)),
      _goals(std::move(goals)),
      _editor(std::move(editor)),
      _builders(std::move(builders))
{
    if (_goals->state().goals.isEmpty())
        _goals->add(GoalStarted{});
    connect(_goals.get(), &StateMachineBase::changed, this, [this] { render(); });
    render();
}

void GoalByIdPage::render()
{
    const GoalState &state = _goals->state();
    if (const Goal *goal = findGoal(state.goals, _goalId)) {
        // The builder owns this copy, since the pointer leads into the bloc's list, which a later
        // state may replace.
        const Goal found = *goal;
        show(EntityPageView::editor, found.id(), [this, found] { return _editor(found); });
    } else if (state.status == GoalViewStatus::initial || state.status == GoalViewStatus::loading) {
        show(EntityPageView::waiting, {}, _builders.waiting);
    } else {
        show(EntityPageView::missing, {}, _builders.missing);
    }
}

} // namespace vevuvi
