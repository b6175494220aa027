#pragma once

#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/get_goal_connections.h"
#include "features/goals/presentation/details/goal_history_values.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace vevuvi {

class AppButton;

// "تکمیل هدف 🎉": what becomes of the linked tasks and habits when the goal is completed.
class GoalCompletionSheet final : public QWidget {
    Q_OBJECT

public:
    GoalCompletionSheet(Goal goal, GoalConnections connections, QWidget *parent = nullptr);

    // The chosen action; none when cancelled or dismissed.
    static QCoro::Task<std::optional<GoalCompletionConnectionAction>> show(QWidget *context, Goal goal,
                                                                           GoalConnections connections);

    // Chooses as a tap on its tile does.
    void choose(GoalCompletionConnectionAction action);
    void cancel();
    AppButton *cancelButton() const noexcept { return _cancel; }
    // The four choices' descriptions, in order.
    const QStringList &descriptions() const noexcept { return _descriptions; }
    // Set once the sheet is answered; none for cancel.
    const std::optional<GoalCompletionConnectionAction> &result() const noexcept { return _result; }
    bool isAnswered() const noexcept { return _answered; }

private:
    Goal _goal;
    GoalConnections _connections;
    AppButton *_cancel = nullptr;
    QStringList _descriptions;
    std::optional<GoalCompletionConnectionAction> _result;
    bool _answered = false;
};

} // namespace vevuvi
