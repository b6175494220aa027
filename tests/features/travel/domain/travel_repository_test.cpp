/*
 * Resolves the travel repository from a container given nothing but the travel registration, and
 * expects an empty trip list instead of a failure.
 */
#include "features/travel/domain/travel_repository.h"

#include "core/di/service_locator.h"
#include "features/travel/travel_feature.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

TEST(TravelRepositoryTest, RegisteredLeastFormListsNoTrips)
{
    ServiceLocator container;
    registerTravelFeature(container);
    EXPECT_TRUE(testing::waitFor(container.get<TravelRepository>()->getTrips()).isEmpty());
}

} // namespace
} // namespace vevuvi
