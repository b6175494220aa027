#include "features/travel/travel_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct TravelFeatureRegistered {};
} // namespace

void registerTravelFeature(ServiceLocator &container)
{
    if (container.isRegistered<TravelFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<TravelFeatureRegistered>());
}

} // namespace vevuvi
