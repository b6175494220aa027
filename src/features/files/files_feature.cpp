#include "features/files/files_feature.h"

#include "di/service_locator.h"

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
}

} // namespace vevuvi
