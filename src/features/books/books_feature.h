#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the books feature's services; does nothing when they are registered already.
void registerBooksFeature(ServiceLocator &container);

} // namespace vevuvi
