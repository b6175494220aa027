#include "features/files/files_feature.h"

#include "core/di/service_locator.h"
#include "features/files/presentation/file_storage_bloc_port.h"

#include <memory>

namespace vevuvi {

namespace {
struct FilesFeatureRegistered {};
} // namespace

void registerFilesFeature(ServiceLocator &container)
{
    if (container.isRegistered<FilesFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<FilesFeatureRegistered>());
    // Stand-in machines: they keep their first state and ignore what they are sent.
    container.registerFactory<FileStorageBlocPort>(
        [] { return std::make_shared<SilentMachine<FileStorageBlocPort>>(); });
}

} // namespace vevuvi
