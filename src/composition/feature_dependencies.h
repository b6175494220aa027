#pragma once

#include <QString>

namespace vevuvi {

class ServiceLocator;

// One feature's registration function and the feature's name.
struct FeatureRegistration {
    const char *name;
    void (*registerFeature)(ServiceLocator &container);
};

// Every feature's registration, in the order they run.
const FeatureRegistration *featureRegistrations(int *count);

// Runs every feature's registration in order, then registers the three runtime coordinators
// (lazily). Returns at once when done before.
void registerFeatureDependencies(ServiceLocator &container);

} // namespace vevuvi
