/*
 * Turns route inputs into budget page widgets. Each builder first unwraps the state machine behind
 * a port in its inputs with machineOf and returns nullptr when that yields none, so no page is
 * built without one. The home, transactions list and editor builders run directly and wrap
 * navigation in action callbacks; the rest return a factory lambda that does its work when a route
 * calls it. Pages therefore get plain callbacks and never see route paths.
 */
#include "features/budget/ui/pages/budget_page_factories.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/budget/presentation/budget_blocs.h"
#include "features/budget/ui/budget_page_inputs.h"
#include "features/budget/ui/pages/budget_accounts_page.h"
#include "features/budget/ui/pages/budget_categories_page.h"
#include "features/budget/ui/pages/budget_category_limits_page.h"
#include "features/budget/ui/pages/budget_commitments_page.h"
#include "features/budget/ui/pages/budget_page.h"
#include "features/budget/ui/pages/budget_page_parts.h"
#include "features/budget/ui/pages/budget_reports_page.h"
#include "features/budget/ui/pages/budget_transaction_page.h"
#include "features/budget/ui/pages/budget_transactions_page.h"
#include "features/budget/ui/pages/financial_goals_page.h"

namespace vevuvi {

using budget_ui::machineOf;

namespace {

// Pushes the path and completes when its page is closed.
QCoro::Task<void> pushed(std::shared_ptr<NavigationService> navigation, QString path, std::any argument = {})
{
    // Without a navigation service the task completes at once, so a page's actions stay callable
    // and simply do nothing.
    if (!navigation)
        co_return;
    // The path and argument are by-value parameters, so they live in the coroutine frame while the
    // opened page is up, even if the calling lambda is gone by then.
    QCoro::Task<std::any> pushing = navigation->pushNamed(std::move(path), std::move(argument));
    co_await pushing;
}

// The view is copied into a QString at once, so the callback owns its path. The lambda is not
// itself a coroutine: it hands its captures to pushed, which copies them.
std::function<QCoro::Task<void>()> pushes(const std::shared_ptr<NavigationService> &navigation, QStringView path)
{
    return [navigation, path = path.toString()] { return pushed(navigation, path); };
}

// Like pushes, but the month chosen at call time travels as the route argument, stored in the
// std::any as a DateTime.
std::function<QCoro::Task<void>(DateTime)> pushesMonth(const std::shared_ptr<NavigationService> &navigation,
                                                       QStringView path)
{
    return [navigation, path = path.toString()](DateTime month) { return pushed(navigation, path, month); };
}

} // namespace

// Needs the budget port alone; navigation may be null, in which case the page is still built and
// its actions complete without opening anything.
QWidget *createBudgetHomePage(ServiceLocator &container, const BudgetPageInputs &inputs)
{
    std::shared_ptr<BudgetBloc> bloc = machineOf(inputs.budget);
    if (!bloc)
        return nullptr;
    const std::shared_ptr<NavigationService> nav = inputs.context.navigation;
    const QString editor = RouteConstants::budgetTransactionCreate.toString();
    BudgetPageActions actions;
    // Both editor actions push the same path and differ in what the std::any holds: a
    // BudgetTransactionType here, a whole BudgetTransaction for editing. A reader of the argument
    // has to ask for exactly that type.
    actions.createTransaction = [nav, editor](BudgetTransactionType type) { return pushed(nav, editor, type); };
    actions.editTransaction = [nav, editor](BudgetTransaction transaction) {
        return pushed(nav, editor, std::move(transaction));
    };
    actions.openTransactions = pushes(nav, RouteConstants::budgetTransactions);
    actions.openAccounts = pushes(nav, RouteConstants::budgetAccounts);
    actions.openCategories = pushes(nav, RouteConstants::budgetCategories);
    // Limits and reports take the month as an argument; the other lists are opened without one.
    actions.openCategoryBudgets = pushesMonth(nav, RouteConstants::budgetCategoryBudgets);
    actions.openCommitments = pushes(nav, RouteConstants::budgetCommitments);
    actions.openReports = pushesMonth(nav, RouteConstants::budgetReports);
    actions.openFinancialGoals = pushes(nav, RouteConstants::budgetFinancialGoals);
    return new BudgetPage(std::move(bloc), std::move(actions), container.get<ClockService>());
}

QWidget *createBudgetTransactionsPage(ServiceLocator &, const BudgetPageInputs &inputs)
{
    std::shared_ptr<BudgetBloc> bloc = machineOf(inputs.budget);
    if (!bloc)
        return nullptr;
    const std::shared_ptr<NavigationService> nav = inputs.context.navigation;
    const QString editor = RouteConstants::budgetTransactionCreate.toString();
    BudgetTransactionsPageActions actions;
    // A tapped entry goes to the editor as a full record, while addExpense below sends just the
    // expense type.
    actions.openTransaction = [nav, editor](BudgetTransaction transaction) {
        return pushed(nav, editor, std::move(transaction));
    };
    actions.addExpense = [nav, editor] { return pushed(nav, editor, BudgetTransactionType::expense); };
    return new BudgetTransactionsPage(std::move(bloc), std::move(actions));
}

// The editor receives both the type and the transaction from its inputs and sorts out the two
// cases itself.
QWidget *createBudgetTransactionPage(ServiceLocator &container, const BudgetTransactionPageInputs &inputs)
{
    std::shared_ptr<BudgetBloc> bloc = machineOf(inputs.budget);
    if (!bloc)
        return nullptr;
    const std::shared_ptr<NavigationService> nav = inputs.context.navigation;
    BudgetTransactionPageActions actions;
    // Closing pops the route, which is what lets the task of the page that pushed the editor
    // complete.
    actions.close = [nav] {
        if (nav)
            nav->pop();
    };
    return new BudgetTransactionPage(std::move(bloc), inputs.type, inputs.transaction, std::move(actions),
                                     container.get<ClockService>());
}

PageRegistry::Factory<BudgetPageInputs> budgetAccountsPageFactory()
{
    // The lambda captures nothing, so the machine is looked up anew from the inputs of each call.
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

// Besides the machine, the inputs carry the month to show and the callback for the category
// manager; both are passed on as given.
PageRegistry::Factory<BudgetMonthPageInputs> budgetCategoryLimitsPageFactory()
{
    return [](const BudgetMonthPageInputs &inputs) -> QWidget * {
        const auto machine = machineOf(inputs.budget);
        return machine ? new BudgetCategoryLimitsPage(machine, inputs.month, inputs.onCategoryManager) : nullptr;
    };
}

PageRegistry::Factory<BudgetPageInputs> budgetCommitmentsPageFactory(ServiceLocator &container)
{
    // The container is captured by address, so it must outlive the returned factory. The clock is
    // fetched when a page is built, not when the factory is made.
    ServiceLocator *c = &container;
    return [c](const BudgetPageInputs &inputs) -> QWidget * {
        const auto machine = machineOf(inputs.budget);
        return machine ? new BudgetCommitmentsPage(machine, c->get<ClockService>()) : nullptr;
    };
}

PageRegistry::Factory<BudgetPageInputs> financialGoalsPageFactory()
{
    return [](const BudgetPageInputs &inputs) -> QWidget * {
        // Goals run on their own port: this page can be missing while the budget pages exist, and
        // the other way round.
        const auto machine = machineOf(inputs.financialGoals);
        return machine ? new FinancialGoalsPage(machine) : nullptr;
    };
}

PageRegistry::Factory<BudgetMonthPageInputs> budgetReportsPageFactory()
{
    return [](const BudgetMonthPageInputs &inputs) -> QWidget * {
        // Reports likewise depend on the report port and not on the budget one.
        const auto machine = machineOf(inputs.report);
        return machine ? new BudgetReportsPage(machine, inputs.month) : nullptr;
    };
}

} // namespace vevuvi
