#include "app/platform/register_pages.h"

#include "app/router/feature_guide_hosts.h"
#include "app/router/page_registry.h"
#include "core/shared/timer_source.h"
#include "di/service_locator.h"
#include "features/account/presentation/account_pages.h"
#include "features/auth/presentation/widgets/auth_pages.h"
#include "features/tasks/presentation/register_tasks_pages.h"

namespace vevuvi {

void registerApplicationPages(ServiceLocator &container)
{
    const std::shared_ptr<PageRegistry> registry = PageRegistry::of(container);
    installFeatureGuideHosts(*registry, container.isRegistered<TimerSource>() ? container.get<TimerSource>() : nullptr);
    registerTasksPages(container, *registry);
    registerAuthPages(container, *registry);
    registerAccountPages(container, *registry);
}

} // namespace vevuvi
