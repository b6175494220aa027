#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vevuvi {

class AppButton;
class GoalBloc;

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

private:
    void render();

    std::shared_ptr<GoalBloc> _bloc;
    QString _goalId;
    QVBoxLayout *_content;
    QList<AppButton *> _restoreButtons;
};

} // namespace vevuvi
