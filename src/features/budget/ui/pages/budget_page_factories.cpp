#include "features/budget/ui/pages/budget_page_factories.h"

#include "core/shared/clock_service.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/budget/presentation/budget_blocs.h"
#include "features/budget/ui/budget_page_inputs.h"
#include "features/budget/ui/pages/budget_page.h"
#include "features/budget/ui/pages/budget_transaction_page.h"
#include "features/budget/ui/pages/budget_transactions_page.h"

namespace vevuvi {
namespace {

std::shared_ptr<BudgetBloc> machineOf(const std::shared_ptr<BudgetBlocPort> &port)
{
    const auto over = std::dynamic_pointer_cast<BudgetPortOver<BudgetBlocPort, BudgetBloc>>(port);
    return over ? over->machine() : nullptr;
}

// Pushes the path and completes when its page is closed.
QCoro::Task<void> pushed(std::shared_ptr<NavigationService> navigation, QString path, std::any argument = {})
{
    if (!navigation)
        co_return;
    QCoro::Task<std::any> pushing = navigation->pushNamed(std::move(path), std::move(argument));
    co_await pushing;
}

std::function<QCoro::Task<void>()> pushes(const std::shared_ptr<NavigationService> &navigation, QStringView path)
{
    return [navigation, path = path.toString()] { return pushed(navigation, path); };
}

std::function<QCoro::Task<void>(DateTime)> pushesMonth(const std::shared_ptr<NavigationService> &navigation,
                                                       QStringView path)
{
    return [navigation, path = path.toString()](DateTime month) { return pushed(navigation, path, month); };
}

} // namespace

QWidget *createBudgetHomePage(ServiceLocator &container, const BudgetPageInputs &inputs)
{
    std::shared_ptr<BudgetBloc> bloc = machineOf(inputs.budget);
    if (!bloc)
        return nullptr;
    const std::shared_ptr<NavigationService> nav = inputs.context.navigation;
    const QString editor = RouteConstants::budgetTransactionCreate.toString();
    BudgetPageActions actions;
    actions.createTransaction = [nav, editor](BudgetTransactionType type) { return pushed(nav, editor, type); };
    actions.editTransaction = [nav, editor](BudgetTransaction transaction) {
        return pushed(nav, editor, std::move(transaction));
    };
    actions.openTransactions = pushes(nav, RouteConstants::budgetTransactions);
    actions.openAccounts = pushes(nav, RouteConstants::budgetAccounts);
    actions.openCategories = pushes(nav, RouteConstants::budgetCategories);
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
    actions.openTransaction = [nav, editor](BudgetTransaction transaction) {
        return pushed(nav, editor, std::move(transaction));
    };
    actions.addExpense = [nav, editor] { return pushed(nav, editor, BudgetTransactionType::expense); };
    return new BudgetTransactionsPage(std::move(bloc), std::move(actions));
}

QWidget *createBudgetTransactionPage(ServiceLocator &container, const BudgetTransactionPageInputs &inputs)
{
    std::shared_ptr<BudgetBloc> bloc = machineOf(inputs.budget);
    if (!bloc)
        return nullptr;
    const std::shared_ptr<NavigationService> nav = inputs.context.navigation;
    BudgetTransactionPageActions actions;
    actions.close = [nav] {
        if (nav)
            nav->pop();
    };
    return new BudgetTransactionPage(std::move(bloc), inputs.type, inputs.transaction, std::move(actions),
                                     container.get<ClockService>());
}

} // namespace vevuvi
