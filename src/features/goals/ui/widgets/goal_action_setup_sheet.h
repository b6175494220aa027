#pragma once

#include "features/goals/domain/usecases/get_goal_connections.h"
#include "features/goals/ui/widgets/goal_create_milestone_form.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace vevuvi {

class AppButton;

enum class GoalActionSetupAction { createTask, createHabit, createMilestone, recordProgress, linkTask, linkHabit };

struct GoalActionSetupSelection {
    GoalActionSetupAction action = GoalActionSetupAction::createTask;
    // None: the goal itself.
    std::optional<QString> milestoneId;
    std::optional<goal_milestone::GoalMilestoneDraft> milestoneDraft;
    bool operator==(const GoalActionSetupSelection &) const = default;
};

// "افزودن به هدف": which part of the goal an action is for, then what to do.
class GoalActionSetupSheet final : public QWidget {
    Q_OBJECT

public:
    explicit GoalActionSetupSheet(GoalConnections connections, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<GoalActionSetupSelection>> show(QWidget *context, GoalConnections connections);

    void selectScope(std::optional<QString> milestoneId);
    const std::optional<QString> &scope() const noexcept { return _scope; }
    bool isFormOpen() const noexcept { return _formOpen; }
    // The action buttons in order, each with its title and subtitle; null ones are not there.
    AppButton *actionButton(GoalActionSetupAction action) const;
    QString actionSubtitle(GoalActionSetupAction action) const;
    goal_milestone::GoalCreateMilestoneForm *form() const noexcept { return _form; }
    // What the sheet closed with (also when it is not in an overlay).
    const std::optional<GoalActionSetupSelection> &result() const noexcept { return _result; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void finish(GoalActionSetupSelection selection);

    GoalConnections _connections;
    std::optional<QString> _scope;
    bool _formOpen = false;
    int _columns = 0;
    std::optional<GoalActionSetupSelection> _result;
    QVBoxLayout *_column;
    QList<AppButton *> _actionButtons;
    QStringList _subtitles;
    goal_milestone::GoalCreateMilestoneForm *_form = nullptr;
};

} // namespace vevuvi
