#pragma once

#include "features/budget/presentation/budget_blocs.h"
#include "features/budget/ui/pages/budget_page_parts.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

namespace vevuvi {

class AppSegmentedControl;
class AppTextField;

enum class GoalFilter { active, completed, all };

QString financialGoalIcon(const QString &iconKey);
QList<FinancialGoal> filteredGoals(const QList<FinancialGoal> &goals, GoalFilter filter);
// The saved amount after the typed progress: added to the saved amount, or the new total;
// none when the text is no whole amount, below 0, or 0 while adding.
std::optional<qint64> goalProgressAmount(const QString &typed, bool adding, qint64 saved);

// One goal with its progress and actions.
class FinancialGoalCard final : public AppCard {
    Q_OBJECT

public:
    FinancialGoalCard(FinancialGoal goal, std::function<void()> onProgress, std::function<void()> onEdit,
                      std::function<void()> onDelete);

    const FinancialGoal &goal() const noexcept { return _goal; }

private:
    FinancialGoal _goal;
};

// Creates or edits a goal; stays open until the machine has answered.
class GoalEditorSheet final : public budget_ui::SheetBody {
    Q_OBJECT

public:
    GoalEditorSheet(std::shared_ptr<FinancialGoalBloc> machine, std::optional<FinancialGoal> goal);

    AppTextField *titleField() const noexcept { return _title; }
    AppTextField *targetField() const noexcept { return _target.field; }
    AppTextField *savedField() const noexcept { return _saved.field; }
    void submit();

private:
    std::shared_ptr<FinancialGoalBloc> _machine;
    std::optional<FinancialGoal> _goal;
    AppTextField *_title;
    budget_ui::AmountField _target;
    budget_ui::AmountField _saved;
    AppTextField *_note;
    std::optional<DateTime> _date;
    QString _iconKey;
};

// Records what was put aside for a goal; stays open until the machine has answered.
class GoalProgressSheet final : public budget_ui::SheetBody {
    Q_OBJECT

public:
    GoalProgressSheet(std::shared_ptr<FinancialGoalBloc> machine, FinancialGoal goal);

    AppTextField *amountField() const noexcept { return _amount; }
    AppSegmentedControl *modeControl() const noexcept { return _mode; }
    void submit();

private:
    std::shared_ptr<FinancialGoalBloc> _machine;
    FinancialGoal _goal;
    AppSegmentedControl *_mode;
    AppTextField *_amount;
};

// The savings goals.
class FinancialGoalsPage final : public QWidget {
    Q_OBJECT

public:
    explicit FinancialGoalsPage(std::shared_ptr<FinancialGoalBloc> machine, QWidget *parent = nullptr);

    budget_ui::BudgetPageFrame *frame() const noexcept { return _frame; }
    void setFilter(GoalFilter filter);
    QList<FinancialGoalCard *> cards() const;
    QString emptyText() const { return _emptyText; }
    QCoro::Task<void> openEditor(std::optional<FinancialGoal> goal = std::nullopt);
    QCoro::Task<void> openProgress(FinancialGoal goal);
    QCoro::Task<void> deleteGoal(FinancialGoal goal);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();

    std::shared_ptr<FinancialGoalBloc> _machine;
    budget_ui::BudgetPageFrame *_frame;
    budget_ui::MessageRelay _messages;
    GoalFilter _filter = GoalFilter::active;
    QString _emptyText;
    bool _wide = false;
};

} // namespace vevuvi
