#pragma once

#include "features/budget/presentation/budget_blocs.h"
#include "features/budget/ui/pages/budget_page_parts.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

namespace vevuvi {

class AppDropdownBase;
class AppSwitch;
class AppTextField;

QString budgetAccountTypeLabel(BudgetAccountType type);
QString budgetAccountTypeIcon(BudgetAccountType type);

// Adds or edits one account; stays open until the machine has answered the save.
class AccountEditorSheet final : public budget_ui::SheetBody {
    Q_OBJECT

public:
    AccountEditorSheet(std::shared_ptr<BudgetBloc> machine, std::optional<BudgetAccount> account);

    AppTextField *nameField() const noexcept { return _name; }
    AppTextField *openingField() const noexcept { return _opening.field; }
    AppSwitch *spendableSwitch() const noexcept { return _spendable; }
    AppSwitch *archivedSwitch() const noexcept { return _archived; }
    void setType(BudgetAccountType type) { _type = type; }
    // Sends the account unless its opening balance is no whole amount.
    void save();

private:
    std::shared_ptr<BudgetBloc> _machine;
    std::optional<BudgetAccount> _account;
    AppTextField *_name;
    budget_ui::AmountField _opening;
    BudgetAccountType _type;
    AppSwitch *_spendable;
    AppSwitch *_archived = nullptr;
};

// The money accounts with their balances and the month's totals.
class BudgetAccountsPage final : public QWidget {
    Q_OBJECT

public:
    explicit BudgetAccountsPage(std::shared_ptr<BudgetBloc> machine, QWidget *parent = nullptr);

    const std::shared_ptr<BudgetBloc> &machine() const noexcept { return _machine; }
    budget_ui::BudgetPageFrame *frame() const noexcept { return _frame; }
    QCoro::Task<void> openEditor(std::optional<BudgetAccount> account = std::nullopt);
    QCoro::Task<void> deleteAccount(BudgetAccount account);

private:
    void render();

    std::shared_ptr<BudgetBloc> _machine;
    budget_ui::BudgetPageFrame *_frame;
    budget_ui::MessageRelay _messages;
};

} // namespace vevuvi
