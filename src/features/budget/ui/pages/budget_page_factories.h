#pragma once

#include "core/shell_contracts/page_registry.h"
#include "features/budget/ui/budget_page_inputs.h"

namespace vevuvi {

class ServiceLocator;

// The page of each budget route on the inputs its route builds; null without its machine.
PageRegistry::Factory<BudgetPageInputs> budgetAccountsPageFactory();
PageRegistry::Factory<BudgetPageInputs> budgetCategoriesPageFactory();
PageRegistry::Factory<BudgetMonthPageInputs> budgetCategoryLimitsPageFactory();
PageRegistry::Factory<BudgetPageInputs> budgetCommitmentsPageFactory(ServiceLocator &container);
PageRegistry::Factory<BudgetPageInputs> financialGoalsPageFactory();
PageRegistry::Factory<BudgetMonthPageInputs> budgetReportsPageFactory();

} // namespace vevuvi
