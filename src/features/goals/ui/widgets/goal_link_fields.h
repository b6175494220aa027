#pragma once

#include "features/goals/domain/entities/goal.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace vevuvi {

class AppSwitch;
class AppText;
class GoalBloc;

// The goal and milestone picker of the task and habit editors: the switch "<item> برای یک هدف
// است", the goal and milestone choices and a summary of the chosen goal. Reports each change;
// the goals come from the account's goal machine, which it asks to load when it holds none.
class GoalLinkFields final : public QWidget {
    Q_OBJECT

public:
    using Changed = std::function<void(std::optional<QString>)>;

    GoalLinkFields(std::optional<QString> goalId, std::optional<QString> milestoneId, Changed onGoalChanged,
                   Changed onMilestoneChanged, QString itemLabel, QWidget *parent = nullptr,
                   std::shared_ptr<GoalBloc> goals = {});

    bool isLinkingEnabled() const noexcept { return _linkingEnabled; }
    const std::optional<QString> &goalId() const noexcept { return _goalId; }
    const std::optional<QString> &milestoneId() const noexcept { return _milestoneId; }
    // The goals offered: not finished, except the chosen one.
    QList<Goal> linkableGoals() const;

    void setLinkingEnabled(bool on);
    // As chosen in the goal choice (none: "بدون هدف").
    void chooseGoal(std::optional<QString> goalId);
    void chooseMilestone(std::optional<QString> milestoneId);

    AppSwitch *toggle() const noexcept { return _switch; }
    AppText *subtitleText() const noexcept { return _subtitle; }
    // Null while not shown.
    QWidget *goalChoice() const noexcept { return _goalChoice; }
    QWidget *milestoneChoice() const noexcept { return _milestoneChoice; }
    QWidget *summary() const noexcept { return _summary; }
    // "هنوز هدف فعالی ساخته نشده است." when shown, else empty.
    QString noteText() const;

protected:
    bool event(QEvent *event) override;

private:
    void connectBloc();
    void render();

    std::optional<QString> _goalId;
    std::optional<QString> _milestoneId;
    Changed _onGoalChanged;
    Changed _onMilestoneChanged;
    QString _itemLabel;
    std::shared_ptr<GoalBloc> _goals;
    QMetaObject::Connection _connection;
    bool _linkingEnabled;
    AppSwitch *_switch;
    AppText *_title;
    AppText *_subtitle;
    QWidget *_loading;
    QWidget *_choices;
    QVBoxLayout *_choicesLayout;
    QWidget *_goalChoice = nullptr;
    QWidget *_milestoneChoice = nullptr;
    QWidget *_summary = nullptr;
    AppText *_note;
};

} // namespace vevuvi
