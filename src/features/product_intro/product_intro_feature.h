#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the product intro feature's services; does nothing when they are registered already.
void registerProductIntroFeature(ServiceLocator &container);

} // namespace vevuvi
