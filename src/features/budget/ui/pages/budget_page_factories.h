#pragma once

class QWidget;

namespace vevuvi {

class ServiceLocator;
struct BudgetPageInputs;
struct BudgetTransactionPageInputs;

// The pages of the budget home, its transactions list and the transaction editor over the
// route's inputs: each opened page completes when it is closed. Null without a budget machine.
QWidget *createBudgetHomePage(ServiceLocator &container, const BudgetPageInputs &inputs);
QWidget *createBudgetTransactionsPage(ServiceLocator &container, const BudgetPageInputs &inputs);
QWidget *createBudgetTransactionPage(ServiceLocator &container, const BudgetTransactionPageInputs &inputs);

} // namespace vevuvi
