#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/budget/presentation/budget_blocs.h"
#include "features/budget/ui/pages/budget_page_parts.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

namespace vevuvi {

class AppTextField;
class BudgetAnimatedProgress;

// The muted line under the split of the month's budget among the categories.
QString budgetPlanningLine(qint64 budgetAmount, qint64 limitsTotal, const QString &currencyCode);
// The limit typed in the sheet: an empty text is 0 (no limit); none for anything that is not a
// whole amount of 0 or more.
std::optional<qint64> typedBudgetLimit(const QString &text);

// Sets or clears one category's limit for the month; stays open until the machine has
// answered.
class CategoryLimitSheet final : public budget_ui::SheetBody {
    Q_OBJECT

public:
    CategoryLimitSheet(std::shared_ptr<BudgetBloc> machine, BudgetCategory category, qint64 current);

    AppTextField *amountField() const noexcept { return _amount; }
    void save();
    void removeLimit();

private:
    void send(qint64 amount);

    std::shared_ptr<BudgetBloc> _machine;
    BudgetCategory _category;
    AppTextField *_amount;
};

// Each active expense category's spending against its limit in one Jalali month.
class BudgetCategoryLimitsPage final : public QWidget {
    Q_OBJECT

public:
    BudgetCategoryLimitsPage(std::shared_ptr<BudgetBloc> machine, std::optional<DateTime> month,
                             OpenAction onManageCategories, QWidget *parent = nullptr);

    budget_ui::BudgetPageFrame *frame() const noexcept { return _frame; }
    BudgetAnimatedProgress *planningBar() const noexcept { return _planningBar; }
    QString planningLine() const { return _planningLine; }
    QStringList listedCategoryIds() const { return _listed; }
    void moveMonth(int delta);
    void manageCategories();
    QCoro::Task<void> editLimit(BudgetCategory category, qint64 current);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();

    std::shared_ptr<BudgetBloc> _machine;
    OpenAction _onManageCategories;
    std::optional<DateTime> _returnMonth;
    budget_ui::BudgetPageFrame *_frame;
    budget_ui::MessageRelay _messages;
    BudgetAnimatedProgress *_planningBar = nullptr;
    QString _planningLine;
    QStringList _listed;
};

} // namespace vevuvi
