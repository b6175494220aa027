#pragma once

#include "features/goals/ui/goal_widgets.h"

#include <functional>
#include <memory>

namespace vevuvi {

// The goal pieces with the account's goals: the label and the filter read the nearest
// reference cubit, the link fields and the change question the goal machine (GoalScope); a
// label's tap opens the goal with `openGoal`.
class GoalScreenWidgets final : public GoalWidgets {
public:
    explicit GoalScreenWidgets(std::function<void(const QString &goalId)> openGoal);

    QWidget *filterSelector(GoalFilterValue value, std::function<void(GoalFilterValue)> onChanged, const QString &label,
                            QWidget *parent) override;
    QWidget *referenceLabel(const std::optional<QString> &goalId, const std::optional<QString> &milestoneId,
                            bool compact, int maxLines, QWidget *parent) override;
    QWidget *linkFields(std::optional<QString> goalId, std::optional<QString> milestoneId, GoalChanged onGoalChanged,
                        GoalChanged onMilestoneChanged, const QString &itemLabel, QWidget *parent) override;
    QCoro::Task<bool> confirmLinkChange(QWidget *context, QString itemTitle, QString kindWord,
                                        std::optional<QString> newGoalId,
                                        std::optional<QString> previousGoalId) override;

private:
    std::function<void(const QString &)> _openGoal;
};

} // namespace vevuvi
