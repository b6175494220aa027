#pragma once

#include "core/shell_contracts/page_registry.h"
#include "features/budget/ui/budget_page_inputs.h"

class QWidget;

namespace vevuvi {

class ServiceLocator;

// The pages of the budget home, its transactions list and the transaction editor over the
// route's inputs: each opened page completes when it is closed. Null without a budget machine.
QWidget *createBudgetHomePage(ServiceLocator &container, const BudgetPageInputs &inputs);
QWidget *createBudgetTransactionsPage(ServiceLocator &container, const BudgetPageInputs &inputs);
QWidget *createBudgetTransactionPage(ServiceLocator &container, const BudgetTransactionPageInputs &inputs);

// The page of each other budget route on the inputs its route builds; null without its machine.
PageRegistry::Factory<BudgetPageInputs> budgetAccountsPageFactory();
PageRegistry::Factory<BudgetPageInputs> budgetCategoriesPageFactory();
PageRegistry::Factory<BudgetMonthPageInputs> budgetCategoryLimitsPageFactory();
PageRegistry::Factory<BudgetPageInputs> budgetCommitmentsPageFactory(ServiceLocator &container);
PageRegistry::Factory<BudgetPageInputs> financialGoalsPageFactory();
PageRegistry::Factory<BudgetMonthPageInputs> budgetReportsPageFactory();

} // namespace vevuvi
