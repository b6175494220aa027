// The budget's accounts, categories, limits, payments, goals and reports routes in the running
// program (configured container, temporary store, signed-in account): each shows its real page.
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/typography/app_text.h"
#include "core/notifications/notification_service.h"
#include "features/budget/ui/pages/budget_accounts_page.h"
#include "features/budget/ui/pages/budget_categories_page.h"
#include "features/budget/ui/pages/budget_category_limits_page.h"
#include "features/budget/ui/pages/budget_commitments_page.h"
#include "features/budget/ui/pages/budget_reports_page.h"
#include "features/budget/ui/pages/financial_goals_page.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "support/event_pump.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;
using testing::wait;

// Opens the budget routes for user u1 with the feature on. This SetUp neither sends the Today
// switch nor calls InitializeBudget, so the pages are opened without the test having taken those
// steps.
class BudgetRoutesInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        wait(container.get<NotificationService>()->initialize());
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        auto features = scope->get<FeatureManagerBloc>();
        ASSERT_TRUE(features);
        runLoop(20);
        features->add(FeatureToggleRequested{u"budget"_s, true});
        runLoop(60);
    }

    // Answers with a bool instead of asserting, so a caller can give each route its own EXPECT and
    // one missing page does not hide the others. The lookup is pumped because the page may appear
    // after the routed widget is shown. It tests the page's type, not whether its content has
    // loaded.
    template <typename Page>
    bool showsItsPage(const QString &path)
    {
        QWidget *routed = open(path);
        if (!routed)
            return false;
        routed->resize(1024, 800);
        routed->show();
        return testing::pumpUntil([&] { return findIn<Page>(routed) != nullptr; });
    }
};

TEST_F(BudgetRoutesInTheProgramTest, EachRouteShowsItsRealPage)
{
    EXPECT_TRUE(showsItsPage<BudgetAccountsPage>(u"/life/budget/accounts"_s));
    // The two similar paths are easily swapped: category-manager leads to the categories page,
    // categories to the limits page.
    EXPECT_TRUE(showsItsPage<BudgetCategoriesPage>(u"/life/budget/category-manager"_s));
    EXPECT_TRUE(showsItsPage<BudgetCategoryLimitsPage>(u"/life/budget/categories"_s));
    EXPECT_TRUE(showsItsPage<BudgetCommitmentsPage>(u"/life/budget/commitments"_s));
    EXPECT_TRUE(showsItsPage<FinancialGoalsPage>(u"/life/budget/goals"_s));
    EXPECT_TRUE(showsItsPage<BudgetReportsPage>(u"/life/budget/reports"_s));
}

TEST_F(BudgetRoutesInTheProgramTest, TheLimitsPageShowsTheRoutesMonth)
{
    // The month travels as the route's argument, a DateTime inside the std::any, which a path
    // alone does not carry. The route is therefore generated here by hand.
    std::unique_ptr<AppPageRoute> route = container.get<AppRouter>()->onGenerateRoute(
        AppRouteSettings{u"/life/budget/categories"_s, std::any(DateTime::local(2025, 5, 1))}, state, scope);
    QWidget *limits = route->buildPage(nullptr);
    pages.emplace_back(limits);
    route->complete(std::any{});
    ASSERT_NE(limits, nullptr);
    limits->show();
    BudgetCategoryLimitsPage *page = nullptr;
    // The page is looked up again in each pass and must also show its content, because the checks
    // below read the loaded list.
    ASSERT_TRUE(testing::pumpUntil([&] {
        page = findIn<BudgetCategoryLimitsPage>(limits);
        return page && page->frame()->showsContent();
    }));
    // The categories of the default budget are listed for 1 Ordibehesht 1404.
    EXPECT_TRUE(page->listedCategoryIds().contains(u"budget_category_expense_food"_s));
    // 1 May 2025 falls on 11 Ordibehesht 1404, so the title names that Persian month.
    EXPECT_EQ(page->findChild<AppText *>(u"budgetMonthTitle"_s)->text(), u"اردیبهشت ۱۴۰۴"_s);
}

} // namespace
} // namespace vevuvi
