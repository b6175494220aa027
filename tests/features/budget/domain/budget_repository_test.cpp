/*
 * Registers the budget feature in a fresh service locator and expects the resolved repository to
 * answer a transaction query with an empty list.
 */
#include "features/budget/domain/budget_repository.h"

#include "core/di/service_locator.h"
#include "features/budget/budget_feature.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

TEST(BudgetRepositoryTest, RegisteredLeastFormListsNoTransactions)
{
    ServiceLocator container;
    registerBudgetFeature(container);
    EXPECT_TRUE(testing::waitFor(container.get<BudgetRepository>()->getTransactions()).isEmpty());
}

} // namespace
} // namespace vevuvi
