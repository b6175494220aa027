#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the education feature's services; does nothing when they are registered already.
void registerEducationFeature(ServiceLocator &container);

} // namespace vevuvi
