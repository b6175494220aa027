/*
 * Fills the container's page registry in a fixed sequence: guide hosts, then the main shell's
 * builder, then the features' pages from the shared table.
 */
#include "composition/register_pages.h"

#include "app/router/app_router.h"
#include "app/router/feature_guide_hosts.h"
#include "composition/feature_modules.h"
#include "composition/main_shell_builder.h"
#include "core/di/service_locator.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/page_registry.h"

namespace vevuvi {

void registerApplicationPages(ServiceLocator &container)
{
    const std::shared_ptr<PageRegistry> registry = PageRegistry::of(container);
    installFeatureGuideHosts(*registry, container.isRegistered<TimerSource>() ? container.get<TimerSource>() : nullptr);
    // A builder registered beforehand is kept, so a caller can supply its own shell.
    if (!container.isRegistered<MainShellBuilder>()) {
        // The closure keeps this plain pointer and builds the shell only when called, so the
        // container must still exist then.
        ServiceLocator *c = &container;
        container.registerSingleton(std::make_shared<MainShellBuilder>(
            MainShellBuilder{[c](const PageContext &context) { return buildMainNavigationShell(*c, context); }}));
    }
    registerFeaturePages(container, *registry);
}

void registerFeaturePages(ServiceLocator &container, PageRegistry &registry)
{
    for (const FeatureModule &feature : featureModules()) {
        if (feature.registerPages)
            feature.registerPages(container, registry);
    }
}

} // namespace vevuvi
