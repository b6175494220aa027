#include "features/travel/travel_feature.h"

#include "core/di/service_locator.h"
#include "features/travel/data/empty_travel_repository.h"
#include "features/travel/presentation/travel_bloc_port.h"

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
    container.registerLazySingleton<TravelRepository>([] { return std::make_shared<EmptyTravelRepository>(); });
    // Stand-in machines: they keep their first state and ignore what they are sent.
    container.registerFactory<TravelBlocPort>([] { return std::make_shared<SilentMachine<TravelBlocPort>>(); });
}

} // namespace vevuvi
