#include "features/budget/ui/pages/budget_page_factories.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "features/budget/ui/pages/budget_accounts_page.h"
#include "features/budget/ui/pages/budget_categories_page.h"
#include "features/budget/ui/pages/budget_category_limits_page.h"
#include "features/budget/ui/pages/budget_commitments_page.h"
#include "features/budget/ui/pages/budget_reports_page.h"
#include "features/budget/ui/pages/financial_goals_page.h"

namespace vevuvi {

using budget_ui::machineOf;

PageRegistry::Factory<BudgetPageInputs> budgetAccountsPageFactory()
{
    return [](const BudgetPageInputs &inputs) -> QWidget * {
        const auto machine = machineOf(inputs.budget);
        return machine ? new BudgetAccountsPage(machine) : nullptr;
    };
}

PageRegistry::Factory<BudgetPageInputs> budgetCategoriesPageFactory()
{
    return [](const BudgetPageInputs &inputs) -> QWidget * {
        const auto machine = machineOf(inputs.budget);
        return machine ? new BudgetCategoriesPage(machine) : nullptr;
    };
}

PageRegistry::Factory<BudgetMonthPageInputs> budgetCategoryLimitsPageFactory()
{
    return [](const BudgetMonthPageInputs &inputs) -> QWidget * {
        const auto machine = machineOf(inputs.budget);
        return machine ? new BudgetCategoryLimitsPage(machine, inputs.month, inputs.onCategoryManager) : nullptr;
    };
}

PageRegistry::Factory<BudgetPageInputs> budgetCommitmentsPageFactory(ServiceLocator &container)
{
    ServiceLocator *c = &container;
    return [c](const BudgetPageInputs &inputs) -> QWidget * {
        const auto machine = machineOf(inputs.budget);
        return machine ? new BudgetCommitmentsPage(machine, c->get<ClockService>()) : nullptr;
    };
}

PageRegistry::Factory<BudgetPageInputs> financialGoalsPageFactory()
{
    return [](const BudgetPageInputs &inputs) -> QWidget * {
        const auto machine = machineOf(inputs.financialGoals);
        return machine ? new FinancialGoalsPage(machine) : nullptr;
    };
}

PageRegistry::Factory<BudgetMonthPageInputs> budgetReportsPageFactory()
{
    return [](const BudgetMonthPageInputs &inputs) -> QWidget * {
        const auto machine = machineOf(inputs.report);
        return machine ? new BudgetReportsPage(machine, inputs.month) : nullptr;
    };
}

} // namespace vevuvi
