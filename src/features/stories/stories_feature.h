#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the stories feature's services; does nothing when they are registered already.
void registerStoriesFeature(ServiceLocator &container);

} // namespace vevuvi
