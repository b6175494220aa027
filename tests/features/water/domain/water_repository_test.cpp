/*
 * Registers the water feature in an empty container and checks, through the repository it
 * resolves, that a whole year lists no intakes and the daily goal is 2500 ml.
 */
#include "features/water/domain/water_repository.h"

#include "core/di/service_locator.h"
#include "features/water/water_feature.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

TEST(WaterRepositoryTest, RegisteredLeastFormListsNothingWithDefaultGoal)
{
    ServiceLocator container;
    registerWaterFeature(container);
    const std::shared_ptr<WaterRepository> water = container.get<WaterRepository>();
    EXPECT_TRUE(testing::waitFor(water->getIntakesForRange(DateTime::local(2024, 1, 1), DateTime::local(2024, 12, 31)))
                    .isEmpty());
    EXPECT_EQ(testing::waitFor(water->getSettings()).dailyGoalMl, 2500);
}

} // namespace
} // namespace vevuvi
