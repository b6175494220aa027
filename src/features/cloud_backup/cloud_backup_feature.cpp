/*
 * Wires cloud backup into the service container: the remote data source uses the API client, the
 * repository uses the data source, and each bloc gets the repository plus a callback that starts a
 * sync.
 */
#include "features/cloud_backup/cloud_backup_feature.h"

#include "core/di/service_locator.h"
#include "core/network/api_client.h"
#include "core/shared/spawn.h"
#include "core/sync/sync_manager.h"
#include "features/cloud_backup/data/vevuvi_cloud_backup_remote_data_source.h"
#include "features/cloud_backup/presentation/cloud_backup_bloc.h"

#include <memory>

namespace vevuvi {

void registerCloudBackupFeature(ServiceLocator &container)
{
    // The repository registration stands for the whole set, so a repeated call leaves all three
    // untouched.
    if (container.isRegistered<CloudBackupRepository>())
        return;
    // The lambdas keep this pointer and run later, so the container must outlive them.
    ServiceLocator *c = &container;
    container.registerLazySingleton<VevuviCloudBackupRemoteDataSource>(
        [c] { return std::make_shared<VevuviCloudBackupRemoteDataSource>(c->get<ApiClient>()); });
    container.registerLazySingleton<CloudBackupRepository>(
        [c] { return std::make_shared<CloudBackupRepositoryImpl>(c->get<VevuviCloudBackupRemoteDataSource>()); });
    // A fresh machine for each backup page.
    container.registerFactory<CloudBackupBlocPort>([c] {
        // Held weakly so a bloc does not keep the sync manager alive; if it is unregistered or
        // gone, lock() yields null and startSync does nothing.
        std::weak_ptr<SyncManager> sync;
        if (c->isRegistered<SyncManager>())
            sync = c->get<SyncManager>();
        auto startSync = [sync] {
            if (std::shared_ptr<SyncManager> manager = sync.lock())
                spawnBestEffort(manager->synchronize());
        };
        return std::make_shared<CloudBackupBloc>(c->get<CloudBackupRepository>(), startSync);
    });
}

} // namespace vevuvi
