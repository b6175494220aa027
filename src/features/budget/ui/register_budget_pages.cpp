/*
 * Connects the budget routes to their pages. Each route handler turns a PageRequest into an inputs
 * struct holding callbacks and the machines found in the container, then asks the registry for the
 * page of that kind. Factories registered under the same kinds build the widgets from those
 * inputs. The list pages and month pages go back through request.bridged with a refresh callback;
 * the transaction editor goes back without one.
 */
#include "features/budget/ui/register_budget_pages.h"

#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/today_sections.h"
#include "features/budget/ui/budget_page_inputs.h"
#include "features/budget/ui/pages/budget_page_factories.h"
#include "features/budget/ui/today_budget_section.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The overview, transactions, accounts, categories, commitments and financial goals.
QWidget *budgetPage(ServiceLocator &container, const PageRegistry &registry, const PageRequest &request)
{
    const AppRouteKind kind = request.match.kind;
    const RouteMoves moves{request.context.navigation};
    // The openMonth lambda below keeps its own copy of this handle, because it may run after the
    // request reference has ended.
    auto nav = request.context.navigation;
    BudgetPageInputs inputs;
    inputs.context = request.context;
    inputs.onTransaction = moves.opensWith(RouteConstants::budgetTransactionCreate.toString());
    inputs.open = moves.openPath();
    inputs.openMonth = [nav](const QString &target, DateTime month) { spawnReported(nav->pushNamed(target, month)); };
    std::function<void()> refresh;
    // One machine is looked up per request: the goals kind takes the goals machine, and the five
    // other kinds that reach this function share the budget machine.
    if (kind == AppRouteKind::budgetFinancialGoals) {
        inputs.financialGoals = registeredOrNull<FinancialGoalBlocPort>(container);
        refresh = [goals = inputs.financialGoals] { sendToMachine(goals, FinancialGoalsStarted{}); };
    } else {
        inputs.budget = registeredOrNull<BudgetBlocPort>(container);
        // The month is read when the refresh runs, not when it is built, so a reload stays on the
        // month the machine holds by then. The null check is needed because the lambda
        // dereferences the machine to read that month.
        refresh = [budget = inputs.budget] {
            if (budget)
                sendToMachine(budget, BudgetStarted{budget->state().month});
        };
    }
    // Both machine fields are passed although one branch filled just one of them, so this line
    // serves either case.
    QWidget *page =
        closingWithPage(registry.pageOr(kind, inputs, request.path), {inputs.budget, inputs.financialGoals});
    return request.bridged(page, std::move(refresh));
}

QWidget *transactionPage(ServiceLocator &container, const PageRegistry &registry, const PageRequest &request)
{
    // Without a usable route argument the editor starts as a new expense: the type is expense and
    // the transaction is empty.
    BudgetTransactionPageInputs inputs{request.context, BudgetTransactionType::expense, std::nullopt,
                                       registeredOrNull<BudgetBlocPort>(container)};
    // A transaction argument also supplies the type, so the two fields agree. A bare type argument
    // changes the type alone and leaves the transaction empty, which gives a new entry of that
    // type.
    if (const auto *transaction = routeArgument<BudgetTransaction>(request.arguments)) {
        inputs.transaction = *transaction;
        inputs.type = transaction->type;
    } else if (const auto *type = routeArgument<BudgetTransactionType>(request.arguments)) {
        inputs.type = *type;
    }
    // No refresh callback is attached here, so this builder sets up no reload of the machine while
    // the form is open.
    return closingWithPage(registry.pageOr(AppRouteKind::budgetTransactionCreate, inputs, request.path),
                           {inputs.budget});
}

// The category budgets and the reports of the route's month.
QWidget *monthPage(ServiceLocator &container, const PageRegistry &registry, const PageRequest &request)
{
    const AppRouteKind kind = request.match.kind;
    const RouteMoves moves{request.context.navigation};
    // The two nulls are the machine slots; the branch below fills one of them.
    BudgetMonthPageInputs inputs{request.context, std::nullopt,
                                 moves.opens(RouteConstants::budgetCategories.toString()), nullptr, nullptr};
    if (const auto *month = routeArgument<DateTime>(request.arguments))
        inputs.month = *month;
    // Copied for the refresh lambdas, which outlive inputs. It is empty when the route carried no
    // month.
    const std::optional<DateTime> routeMonth = inputs.month;
    std::function<void()> refresh;
    if (kind == AppRouteKind::budgetReports) {
        inputs.report = registeredOrNull<BudgetReportBlocPort>(container);
        // The machine's own month wins and the route's month is the fallback. If the route opened
        // March and the machine has moved to April, a reload asks for April; if the machine has no
        // month yet, it asks for March.
        refresh = [report = inputs.report, routeMonth] {
            if (report)
                sendToMachine(report, BudgetReportStarted{report->state().month ? report->state().month : routeMonth});
        };
    } else {
        inputs.budget = registeredOrNull<BudgetBlocPort>(container);
        refresh = [budget = inputs.budget, routeMonth] {
            if (budget)
                sendToMachine(budget, BudgetStarted{budget->state().month ? budget->state().month : routeMonth});
        };
    }
    QWidget *page = closingWithPage(registry.pageOr(kind, inputs, request.path), {inputs.budget, inputs.report});
    return request.bridged(page, std::move(refresh));
}

} // namespace

void registerBudgetPages(ServiceLocator &container, PageRegistry &registry)
{
    // The result is dereferenced at once, so the container must be able to supply its
    // TodaySections when this function is called.
    addBudgetTodaySection(*TodaySections::of(container));
    // The handlers and factories below copy these plain pointers, so the container and the
    // registry must outlive them.
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    // The budget home is the one route here that is wrapped in a guide, keyed by the user of the
    // request.
    registry.registerRoute(AppRouteKind::budget, [c, r](const PageRequest &request) {
        return r->wrapInGuide(budgetPage(*c, *r, request),
                              FeatureGuideRequest{u"budget"_s, request.context.userKey, true});
    });
    for (const AppRouteKind kind :
         {AppRouteKind::budgetTransactions, AppRouteKind::budgetAccounts, AppRouteKind::budgetCategories,
          AppRouteKind::budgetCommitments, AppRouteKind::budgetFinancialGoals}) {
        // The handler does not capture kind, because budgetPage reads it from the request's match.
        // One handler body thus serves all five kinds.
        registry.registerRoute(kind, [c, r](const PageRequest &request) { return budgetPage(*c, *r, request); });
    }
    registry.registerRoute(AppRouteKind::budgetTransactionCreate,
                           [c, r](const PageRequest &request) { return transactionPage(*c, *r, request); });
    for (const AppRouteKind kind : {AppRouteKind::budgetCategoryBudgets, AppRouteKind::budgetReports})
        registry.registerRoute(kind, [c, r](const PageRequest &request) { return monthPage(*c, *r, request); });
    // The second half registers the page factories. The nine kinds are the same as those given to
    // registerRoute above, so a new route needs an entry in both halves.
    registry.registerPage(AppRouteKind::budgetAccounts, budgetAccountsPageFactory());
    registry.registerPage(AppRouteKind::budgetCategories, budgetCategoriesPageFactory());
    registry.registerPage(AppRouteKind::budgetCategoryBudgets, budgetCategoryLimitsPageFactory());
    registry.registerPage(AppRouteKind::budgetCommitments, budgetCommitmentsPageFactory(container));
    registry.registerPage(AppRouteKind::budgetFinancialGoals, financialGoalsPageFactory());
    registry.registerPage(AppRouteKind::budgetReports, budgetReportsPageFactory());
    // The type argument must be written out because the lambda is generic. It names the struct
    // that budgetPage passes to pageOr, so the two have to change together; the same holds for the
    // editor's struct and transactionPage.
    registry.registerPage<BudgetPageInputs>(AppRouteKind::budget,
                                            [c](const auto &in) { return createBudgetHomePage(*c, in); });
    registry.registerPage<BudgetPageInputs>(AppRouteKind::budgetTransactions,
                                            [c](const auto &in) { return createBudgetTransactionsPage(*c, in); });
    registry.registerPage<BudgetTransactionPageInputs>(
        AppRouteKind::budgetTransactionCreate, [c](const auto &in) { return createBudgetTransactionPage(*c, in); });
}

} // namespace vevuvi
