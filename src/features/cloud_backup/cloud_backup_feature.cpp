#include "features/cloud_backup/cloud_backup_feature.h"

#include "di/service_locator.h"
#include "features/cloud_backup/presentation/cloud_backup_bloc_port.h"

#include <memory>

namespace vevuvi {

namespace {
struct CloudBackupFeatureRegistered {};
} // namespace

void registerCloudBackupFeature(ServiceLocator &container)
{
    if (container.isRegistered<CloudBackupFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<CloudBackupFeatureRegistered>());
    // Until the screens exist: machines that ignore what they are sent.
    container.registerFactory<CloudBackupBlocPort>(
        [] { return std::make_shared<SilentMachine<CloudBackupBlocPort>>(); });
}

} // namespace vevuvi
