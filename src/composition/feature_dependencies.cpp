/*
 * Walks the feature table once per container, using a registered empty marker type as the record
 * that the walk is done.
 */
#include "composition/feature_dependencies.h"

#include "composition/feature_modules.h"
#include "core/di/service_locator.h"

namespace vevuvi {

namespace {

struct FeatureDependenciesReady {};

} // namespace

void registerFeatureDependencies(ServiceLocator &container)
{
    if (container.isRegistered<FeatureDependenciesReady>())
        return;
    for (const FeatureModule &feature : featureModules()) {
        if (feature.registerServices)
            feature.registerServices(container);
    }
    // Set after the loop, so a registration that throws leaves no marker behind.
    container.registerSingleton(std::make_shared<FeatureDependenciesReady>());
}

} // namespace vevuvi
