#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the cloud backup feature's services; does nothing when they are registered already.
void registerCloudBackupFeature(ServiceLocator &container);

} // namespace vevuvi
