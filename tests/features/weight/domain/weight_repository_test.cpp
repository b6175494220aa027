/*
 * Checks that a container filled by registerWeightFeature alone gives out a weight repository that
 * answers with empty lists and settings without a goal.
 */
#include "features/weight/domain/weight_repository.h"

#include "core/di/service_locator.h"
#include "features/weight/weight_feature.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

TEST(WeightRepositoryTest, RegisteredLeastFormListsNothingWithoutGoal)
{
    ServiceLocator container;
    registerWeightFeature(container);
    const std::shared_ptr<WeightRepository> weight = container.get<WeightRepository>();
    EXPECT_TRUE(testing::waitFor(weight->getEntries()).isEmpty());
    // The range spans a whole year and is still answered with an empty list.
    EXPECT_TRUE(testing::waitFor(weight->getEntriesForRange(DateTime::local(2024, 1, 1), DateTime::local(2024, 12, 31)))
                    .isEmpty());
    // Settings arrive even though none were saved; both target bounds are unset, not zero.
    const WeightSettings settings = testing::waitFor(weight->getSettings());
    EXPECT_EQ(settings.goalMode, WeightGoalMode::none);
    EXPECT_FALSE(settings.targetMinKg.has_value());
    EXPECT_FALSE(settings.targetMaxKg.has_value());
}

} // namespace
} // namespace vevuvi
