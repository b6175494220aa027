#include "features/cloud_backup/cloud_backup_feature.h"

#include "core/di/service_locator.h"
#include "features/cloud_backup/presentation/cloud_backup_bloc.h"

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
    // A fresh machine for each backup page.
    container.registerFactory<CloudBackupBlocPort>([] { return std::make_shared<CloudBackupBloc>(); });
}

} // namespace vevuvi
