/*
 * Wires the update check from the HTTP source through the repository to the controller, and gives
 * the controller its installer. Each factory takes what it needs from the same container when it
 * runs, so registration order here does not matter. The controller's registration stands for the
 * whole set: if it is present, nothing else is added.
 */
#include "features/app_updates/app_updates_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/network/api_client.h"
#include "core/network/client_device_metadata.h"
#include "core/shared/browser_launcher.h"
#include "features/app_updates/data/vevuvi_app_update_remote_data_source.h"
#include "features/app_updates/domain/app_update_controller.h"
#include "features/app_updates/domain/app_update_installer.h"

#include <memory>

namespace vevuvi {

void registerAppUpdatesFeature(ServiceLocator &container)
{
    if (container.isRegistered<AppUpdateController>())
        return;
    // The factories keep this raw pointer, so the container must still exist when they run.
    ServiceLocator *c = &container;
    container.registerLazySingleton<AppUpdateRemoteDataSource>(
        [c] { return std::make_shared<VevuviAppUpdateRemoteDataSource>(c->get<ApiClient>()); });
    container.registerLazySingleton<AppUpdateRepository>(
        [c] { return std::make_shared<AppUpdateRepositoryImpl>(c->get<AppUpdateRemoteDataSource>()); });
    container.registerLazySingleton<AppUpdateInstaller>([c] {
        std::shared_ptr<BrowserLauncher> browser = c->isRegistered<BrowserLauncher>()
                                                       ? c->get<BrowserLauncher>()
                                                       : std::make_shared<UnavailableBrowserLauncher>();
        return std::make_shared<BrowserAppUpdateInstaller>(std::move(browser));
    });
    container.registerLazySingleton<AppUpdateController>([c] {
        AppUpdateClientBuild build;
        // Without a registered build, the build number stays 0 and the version name empty.
        if (c->isRegistered<AppUpdateClientBuild>())
            build = *c->get<AppUpdateClientBuild>();
        // Set after the copy, so it replaces any platform in the registered build.
        build.platform = ClientDeviceMetadata::devicePlatform();
        auto controller =
            std::make_shared<AppUpdateController>(c->get<AppUpdateRepository>(), build, c->get<AppDatabase>());
        controller->setInstaller(c->get<AppUpdateInstaller>());
        return controller;
    });
}

} // namespace vevuvi
