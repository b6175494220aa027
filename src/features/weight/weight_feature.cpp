#include "features/weight/weight_feature.h"

#include "core/di/service_locator.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/weight/data/empty_weight_repository.h"
#include "features/weight/presentation/weight_bloc_port.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
struct WeightFeatureRegistered {};
} // namespace

void registerWeightFeature(ServiceLocator &container)
{
    ScopedMachines::of(container)->add<WeightBlocPort>({
        .switchedBy = u"weight"_s,
        .switched = [](WeightBlocPort &bloc, bool enabled) { bloc.add(WeightFeatureAvailabilityChanged{enabled}); },
    });
    if (container.isRegistered<WeightFeatureRegistered>())
        return;
    // Nothing recorded yet.
    container.registerLazySingleton<WeightRepository>([] { return std::make_shared<EmptyWeightRepository>(); });
    // A stand-in machine: it keeps its first state and ignores what it is sent.
    container.registerFactory<WeightBlocPort>([] { return std::make_shared<SilentMachine<WeightBlocPort>>(); });
    container.registerSingleton(std::make_shared<WeightFeatureRegistered>());
}

} // namespace vevuvi
