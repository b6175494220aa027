/*
 * Registers the nutrition feature in an otherwise empty container and checks that the repository
 * it yields still answers: no entries over a whole year, and the default goal of 2000.
 */
#include "features/nutrition/domain/nutrition_repository.h"

#include "core/di/service_locator.h"
#include "features/nutrition/nutrition_feature.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

TEST(NutritionRepositoryTest, RegisteredLeastFormListsNothingWithDefaultGoal)
{
    ServiceLocator container;
    registerNutritionFeature(container);
    const std::shared_ptr<NutritionRepository> nutrition = container.get<NutritionRepository>();
    EXPECT_TRUE(
        testing::waitFor(nutrition->getEntriesForRange(DateTime::local(2024, 1, 1), DateTime::local(2024, 12, 31)))
            .isEmpty());
    EXPECT_EQ(testing::waitFor(nutrition->getDailyCalorieGoal()), 2000);
}

} // namespace
} // namespace vevuvi
