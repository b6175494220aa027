/*
 * Wires the files feature into the service container, from the network client through data source
 * and repository to the state machine. Each closure looks up its dependency only when it runs.
 */
#include "features/files/files_feature.h"

#include "core/di/service_locator.h"
#include "core/network/api_client.h"
#include "features/files/data/vevuvi_file_remote_data_source.h"
#include "features/files/presentation/file_storage_bloc.h"

#include <memory>

namespace vevuvi {

void registerFilesFeature(ServiceLocator &container)
{
    // The repository stands for the whole set: if one is registered, the data source and machine
    // registrations are skipped too.
    if (container.isRegistered<RemoteFileRepository>())
        return;
    ServiceLocator *c = &container;
    container.registerLazySingleton<VevuviFileRemoteDataSource>(
        [c] { return std::make_shared<VevuviFileRemoteDataSource>(c->get<ApiClient>()); });
    container.registerLazySingleton<RemoteFileRepository>(
        [c] { return std::make_shared<RemoteFileRepositoryImpl>(c->get<VevuviFileRemoteDataSource>()); });
    // A fresh machine for each backup page.
    container.registerFactory<FileStorageBlocPort>(
        [c] { return std::make_shared<FileStorageBloc>(c->get<RemoteFileRepository>()); });
}

} // namespace vevuvi
