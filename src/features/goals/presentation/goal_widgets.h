#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

// A goal filter: a goal id, or the without-goal flag; neither means all goals.
struct GoalFilterValue {
    std::optional<QString> goalId;
    bool withoutGoal = false;

    bool operator==(const GoalFilterValue &) const = default;
};

// The goal screens' pieces that other features' screens show. The goals feature registers its
// own; until it does, the least form below stands in.
class GoalWidgets {
public:
    using GoalChanged = std::function<void(std::optional<QString>)>;

    virtual ~GoalWidgets() = default;

    virtual QWidget *filterSelector(GoalFilterValue value, std::function<void(GoalFilterValue)> onChanged,
                                    const QString &label, QWidget *parent) = 0;
    virtual QWidget *referenceLabel(const std::optional<QString> &goalId, const std::optional<QString> &milestoneId,
                                    bool compact, int maxLines, QWidget *parent) = 0;
    // The switch "<itemLabel> برای یک هدف است" and, when on, the goal and milestone choices.
    virtual QWidget *linkFields(std::optional<QString> goalId, std::optional<QString> milestoneId,
                                GoalChanged onGoalChanged, GoalChanged onMilestoneChanged, const QString &itemLabel,
                                QWidget *parent) = 0;
    // Yes at once for the same goal or no previous one; otherwise the user's answer.
    virtual QCoro::Task<bool> confirmLinkChange(QWidget *context, QString itemTitle, QString kindWord,
                                                std::optional<QString> newGoalId,
                                                std::optional<QString> previousGoalId) = 0;

    static std::shared_ptr<GoalWidgets> current();
    static void setCurrent(std::shared_ptr<GoalWidgets> widgets);
};

// Without goal data: the selector offers all goals and without goal, the label shows nothing,
// the link fields are only the switch, and a real change of goal is asked in a dialog naming
// "هدف قبلی" and "هدف جدید".
class LeastGoalWidgets final : public GoalWidgets {
public:
    QWidget *filterSelector(GoalFilterValue value, std::function<void(GoalFilterValue)> onChanged, const QString &label,
                            QWidget *parent) override;
    QWidget *referenceLabel(const std::optional<QString> &goalId, const std::optional<QString> &milestoneId,
                            bool compact, int maxLines, QWidget *parent) override;
    QWidget *linkFields(std::optional<QString> goalId, std::optional<QString> milestoneId, GoalChanged onGoalChanged,
                        GoalChanged onMilestoneChanged, const QString &itemLabel, QWidget *parent) override;
    QCoro::Task<bool> confirmLinkChange(QWidget *context, QString itemTitle, QString kindWord,
                                        std::optional<QString> newGoalId,
                                        std::optional<QString> previousGoalId) override;
};

} // namespace vevuvi
