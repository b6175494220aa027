#include "features/water/water_feature.h"

#include "core/di/service_locator.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/water/data/empty_water_repository.h"
#include "features/water/presentation/water_bloc_port.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
struct WaterFeatureRegistered {};
} // namespace

void registerWaterFeature(ServiceLocator &container)
{
    // The machine learns when the water feature is switched.
    ScopedMachines::of(container)->add<WaterBlocPort>({
        .switchedBy = u"water"_s,
        .switched = [](WaterBlocPort &bloc, bool enabled) { bloc.add(WaterFeatureAvailabilityChanged{enabled}); },
    });
    if (container.isRegistered<WaterFeatureRegistered>())
        return;
    // Nothing logged yet.
    container.registerLazySingleton<WaterRepository>([] { return std::make_shared<EmptyWaterRepository>(); });
    // A stand-in machine: it keeps its first state and ignores what it is sent.
    container.registerFactory<WaterBlocPort>([] { return std::make_shared<SilentMachine<WaterBlocPort>>(); });
    container.registerSingleton(std::make_shared<WaterFeatureRegistered>());
}

} // namespace vevuvi
