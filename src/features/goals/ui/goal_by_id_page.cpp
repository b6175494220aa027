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
    // The editor is made once: making it again would drop what was typed.
    if (_editorShown)
        return;
    const GoalState &state = _goals->state();
    const Goal *goal = findGoal(state.goals, _goalId);
    if (!goal && state.selected && state.selected->id() == _goalId)
        goal = &*state.selected;
    if (goal) {
        const Goal found = *goal;
        _editorShown = true;
        show(EntityPageView::editor, found.id(), [this, found] { return _editor(found); });
    } else if (state.status == GoalViewStatus::initial || state.status == GoalViewStatus::loading) {
        show(EntityPageView::waiting, {}, _builders.waiting);
    } else if (!_readById) {
        // A goal outside the list (an archived one) is read by its id.
        _readById = true;
        _goals->add(GoalSelectRequested{_goalId});
        show(EntityPageView::waiting, {}, _builders.waiting);
    } else if (state.missingGoalId == _goalId || state.status == GoalViewStatus::failure) {
        show(EntityPageView::missing, {}, _builders.missing);
    }
}

} // namespace vevuvi
