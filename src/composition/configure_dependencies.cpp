/*
 * Runs the registration steps in order of dependency and treats them as one unit. A marker type is
 * registered after the last step, so its presence means that all of them finished, and a later
 * call then just compares configurations. An error on the way empties the container before it
 * reaches the caller.
 */
#include "composition/configure_dependencies.h"

#include "app/config/app_config.h"
#include "composition/app_dependencies.h"
#include "composition/core_dependencies.h"
#include "composition/feature_dependencies.h"
#include "composition/shell_platform.h"
#include "core/di/service_locator.h"
#include "core/errors/core_error.h"
#include "features/app_updates/domain/app_update_controller.h"
#include "features/auth/data/google/google_oauth_support.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

struct AppDependenciesReady {};

void registerConfiguration(ServiceLocator &container, const AppConfig &config)
{
    if (!container.isRegistered<AppUpdateClientBuild>())
        container.registerSingleton(std::make_shared<AppUpdateClientBuild>(
            AppUpdateClientBuild{QString(), config.buildNumber(), config.version()}));
    if (!container.isRegistered<AppConfig>()) {
        container.registerSingleton<AppConfig>(std::make_shared<AppConfig>(config));
        return;
    }
    // Environment and trimmed server address decide. A call that differs in version or build
    // number alone is accepted, and the configuration registered first stays in place.
    const std::shared_ptr<AppConfig> registered = container.get<AppConfig>();
    if (registered->environment() != config.environment()
        || registered->apiBaseUrl().trimmed() != config.apiBaseUrl().trimmed())
        throw StateError(u"The dependency container is already associated with a different AppConfig. Reset it "
                         u"before configuring another environment."_s);
}

} // namespace

QCoro::Task<void> configureDependencies(AppConfig config, ServiceLocator &container, ShellPlatform platform)
{
    if (container.isRegistered<AppDependenciesReady>()) {
        registerConfiguration(container, config);
        co_return;
    }
    std::exception_ptr failure;
    try {
        registerConfiguration(container, config);
        // Has to come before the core step, which takes platform by move.
        if (platform.browser && !container.isRegistered<BrowserLauncher>())
            container.registerSingleton<BrowserLauncher>(platform.browser);
        // Features and shell follow because they build on the core services; the first suspension
        // point of the pass is here.
        co_await registerCoreDependencies(container, config, std::move(platform));
        registerFeatureDependencies(container);
        registerAppDependencies(container);
        container.registerSingleton(std::make_shared<AppDependenciesReady>());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The marker was not reached, so a later call starts again from the first step.
        container.reset();
        std::rethrow_exception(failure);
    }
}

} // namespace vevuvi
