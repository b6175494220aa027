#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vevuvi {

class AppButton;
class GoalBloc;
struct GoalState;

// "نسخه‌های قبلی هدف": the goal's saved versions from GoalBloc, each restorable after a
// confirmation. Asks for them once when it opens.
class GoalRevisionSheet final : public QWidget {
    Q_OBJECT

public:
    GoalRevisionSheet(std::shared_ptr<GoalBloc> bloc, QString goalId, QWidget *parent = nullptr);

    // Completes when the sheet closes.
    static QCoro::Task<> show(QWidget *context, std::shared_ptr<GoalBloc> bloc, QString goalId);

    // The restore buttons in the state's order.
    const QList<AppButton *> &restoreButtons() const noexcept { return _restoreButtons; }
    QCoro::Task<> restore(int index);
    // Shows what `state` holds; the sheet calls it with every state of its machine.
    void showState(const GoalState &state);

private:
    std::shared_ptr<GoalBloc> _bloc;
    QString _goalId;
    QVBoxLayout *_content;
    QList<AppButton *> _restoreButtons;
};

} // namespace vevuvi
