/*
 * Fills the global service locator for the system platform and, in the test environment only,
 * seeds a test account afterwards.
 */
#include "app/platform/configure_application.h"

#include "app/config/app_config.h"
#include "di/configuration/configure_dependencies.h"
#include "di/configuration/shell_platform.h"
#include "di/service_locator.h"
#include "features/auth/auth_feature.h"

namespace vevuvi {

QCoro::Task<void> configureApplication(const AppConfig &config)
{
    // The coroutine may outlive the caller's object, so it keeps its own copy across the awaits.
    const AppConfig copy = config;
    co_await configureDependencies(copy, serviceLocator(), ShellPlatform::system());
    if (copy.environment() == Environment::test)
        co_await seedTestAccountIfConfigured(serviceLocator());
}

} // namespace vevuvi
