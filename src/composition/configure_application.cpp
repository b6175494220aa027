/*
 * Connects the process-wide container and box store to this machine: one coroutine fills the
 * container and adds the pages, one plain function moves the store folder away.
 */
#include "composition/configure_application.h"

#include "app/config/app_config.h"
#include "boxstore/vorrel_impl.h"
#include "composition/configure_dependencies.h"
#include "composition/register_pages.h"
#include "composition/shell_platform.h"
#include "core/database/store_folder.h"
#include "core/di/service_locator.h"
#include "core/shared/window_lifecycle.h"
#include "features/auth/auth_feature.h"

#include <QDateTime>
#include <QDebug>

using namespace Qt::StringLiterals;

namespace vevuvi {

QCoro::Task<void> configureApplication(const AppConfig &config)
{
    // A coroutine frame keeps a reference parameter as a reference. The copy stays valid after a
    // suspension even if the caller's object is gone.
    const AppConfig copy = config;
    ShellPlatform platform = ShellPlatform::system();
    // Fetched before platform is moved into the call below.
    std::shared_ptr<WindowLifecycle> lifecycle = platform.lifecycle;
    co_await configureDependencies(copy, serviceLocator(), std::move(platform));
    // The root view follows the same window lifecycle as the services.
    if (lifecycle && !serviceLocator().isRegistered<WindowLifecycle>())
        serviceLocator().registerSingleton<WindowLifecycle>(lifecycle);
    registerApplicationPages(serviceLocator());
    if (copy.environment() == Environment::test)
        co_await seedTestAccountIfConfigured(serviceLocator());
}

void setLocalStoreAside()
{
    boxstore::VorrelImpl &engine = boxstore::Vorrel();
    // Start-up may have failed before the engine got its path. The folder name is the one the core
    // registration uses.
    if (engine.homePath().isEmpty())
        engine.initInDocuments(u"vevuvi_database"_s);
    const QString moved = moveStoreFolderAside(engine.homePath(), QDateTime::currentDateTimeUtc());
    if (!moved.isEmpty())
        qInfo().noquote() << "The local store was set aside in" << moved;
}

} // namespace vevuvi
