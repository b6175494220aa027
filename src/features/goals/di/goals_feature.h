#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the goals feature's services; does nothing when they are registered already.
void registerGoalsFeature(ServiceLocator &container);

} // namespace vevuvi
