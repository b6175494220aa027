/*
 * Builds the goal widgets that other screens embed and hands each its callbacks and parent. The
 * labels share one open callback, given at construction, while the link question also needs the
 * current goals, which it looks up through GoalScope from the calling widget.
 */
#include "features/goals/ui/widgets/goal_screen_widgets.h"

#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/goals/ui/widgets/goal_filter_selector.h"
#include "features/goals/ui/widgets/goal_link_change_dialog.h"
#include "features/goals/ui/widgets/goal_link_fields.h"
#include "features/goals/ui/widgets/goal_reference_label.h"
#include "features/goals/ui/widgets/goal_scope.h"

namespace vevuvi {

GoalScreenWidgets::GoalScreenWidgets(std::function<void(const QString &goalId)> openGoal)
    : _openGoal(std::move(openGoal))
{
}

QWidget *GoalScreenWidgets::filterSelector(GoalFilterValue value, std::function<void(GoalFilterValue)> onChanged,
                                           const QString &label, QWidget *parent)
{
    return new GoalFilterSelector(std::move(value), std::move(onChanged), label, parent);
}

// The line limit is left unnamed because the label keeps to one line. No cubit is passed, so the
// label looks for one itself from its place in the widget tree. It takes its own copy of the
// callback and does not need this object afterwards.
QWidget *GoalScreenWidgets::referenceLabel(const std::optional<QString> &goalId,
                                           const std::optional<QString> &milestoneId, bool compact, int,
                                           QWidget *parent)
{
    return new GoalReferenceLabel(goalId, milestoneId, compact, _openGoal, parent);
}

QWidget *GoalScreenWidgets::linkFields(std::optional<QString> goalId, std::optional<QString> milestoneId,
                                       GoalChanged onGoalChanged, GoalChanged onMilestoneChanged,
                                       const QString &itemLabel, QWidget *parent)
{
    return new GoalLinkFields(std::move(goalId), std::move(milestoneId), std::move(onGoalChanged),
                              std::move(onMilestoneChanged), itemLabel, parent);
}

QCoro::Task<bool> GoalScreenWidgets::confirmLinkChange(QWidget *context, QString itemTitle, QString kindWord,
                                                       std::optional<QString> newGoalId,
                                                       std::optional<QString> previousGoalId)
{
    // Looked up at each call, so the question gets the goals as they stand now. Without a goal
    // machine around `context` the list is empty, and the question is still passed on to the
    // dialog.
    const std::shared_ptr<GoalBloc> goals = GoalScope::goalsOf(context);
    return GoalLinkChangeDialog::confirm(context, std::move(itemTitle), std::move(kindWord), std::move(newGoalId),
                                         std::move(previousGoalId), goals ? goals->state().goals : QList<Goal>{});
}

} // namespace vevuvi
