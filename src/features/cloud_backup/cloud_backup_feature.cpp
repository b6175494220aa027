#include "features/cloud_backup/cloud_backup_feature.h"

#include "di/service_locator.h"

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
}

} // namespace vevuvi
