#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the partner feature's services; does nothing when they are registered already.
void registerPartnerFeature(ServiceLocator &container);

} // namespace vevuvi
