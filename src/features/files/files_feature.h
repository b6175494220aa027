#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the files feature's services; does nothing when they are registered already.
void registerFilesFeature(ServiceLocator &container);

} // namespace vevuvi
