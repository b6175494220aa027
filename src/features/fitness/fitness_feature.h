#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the fitness feature's services; does nothing when they are registered already.
void registerFitnessFeature(ServiceLocator &container);

} // namespace vevuvi
