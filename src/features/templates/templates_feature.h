#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the templates feature's services; does nothing when they are registered already.
void registerTemplatesFeature(ServiceLocator &container);

} // namespace vevuvi
