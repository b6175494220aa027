/*
 * Runs the budget feature as it is wired in its container, on a test database with a fixed clock
 * and scripted ids. The fixture supplies those three services before registering the feature; the
 * test then creates the defaults, records an expense, sets a monthly budget and reads everything
 * back through the overview.
 */
#include "features/budget/budget_feature.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/budget/data/datasources/vorrel_budget_local_data_source.h"
#include "features/budget/data/models/budget_record_models.h"
#include "features/budget/domain/budget_repository.h"
#include "features/budget/domain/budget_use_cases.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

class BudgetFeatureTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        // The clock must not move by itself, so the expense, the budget and the overview all fall
        // in the same month.
        clock->setAutoAdvance(Duration::zero());
        clock->setNow(DateTime::local(2025, 3, 30, 12));
        container.registerSingleton<AppDatabase>(database);
        container.registerSingleton<ClockService>(clock);
        container.registerSingleton<UuidService>(std::make_shared<testing::FakeUuidService>());
        registerBudgetFeature(container);
    }

    ServiceLocator container;
};

TEST_F(BudgetFeatureTest, TheRealServicesAreRegisteredOnce)
{
    const auto repository = container.get<BudgetRepository>();
    // Registering again must keep the existing repository; a second one would split the feature
    // over two instances.
    registerBudgetFeature(container);
    EXPECT_EQ(container.get<BudgetRepository>(), repository);
    EXPECT_EQ(container.get<CreateBudgetTransaction>(), container.get<CreateBudgetTransaction>());

    // Comes first because the expense below names a default account and category by id.
    wait(container.get<BudgetRepository>()->ensureDefaults(clock->now()));
    wait(container.get<CreateBudgetTransaction>()->call({.accountId = u"budget_account_main"_s,
                                                         .amount = 2500,
                                                         .categoryId = u"budget_category_expense_food"_s,
                                                         .occurredAt = clock->now(),
                                                         .title = u"Bread"_s}));
    wait(container.get<SetMonthlyBudget>()->call(100000, clock->now()));
    const BudgetOverview overview = wait(container.get<GetBudgetOverview>()->call());
    // The budget month is the Persian one: 30 March 2025 lies in Farvardin, which starts on 21
    // March.
    EXPECT_EQ(overview.month, DateTime::local(2025, 3, 21));
    EXPECT_EQ(overview.monthTransactions.size(), 1);
    EXPECT_EQ(overview.summary.spentAmount, 2500);
    EXPECT_EQ(overview.summary.budgetAmount, 100000);
    // The test adds no category of its own, so these are the defaults.
    EXPECT_EQ(overview.categories.size(), 13);
}

} // namespace
} // namespace vevuvi
