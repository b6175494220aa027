/*
 * Fills the page registry found through the container: the feature guide hosts go in first, then
 * the pages of tasks, auth, account and the feature manager. The calls share one registry, and the
 * guide hosts get a null timer source when the container has none.
 */
#include "app/platform/register_pages.h"

#include "app/router/feature_guide_hosts.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/page_registry.h"
#include "di/service_locator.h"
#include "features/account/ui/register_account_pages.h"
#include "features/auth/ui/register_auth_pages.h"
#include "features/feature_manager/ui/register_feature_manager_pages.h"
#include "features/tasks/ui/register_tasks_pages.h"

namespace vevuvi {

void registerApplicationPages(ServiceLocator &container)
{
    const std::shared_ptr<PageRegistry> registry = PageRegistry::of(container);
    installFeatureGuideHosts(*registry, container.isRegistered<TimerSource>() ? container.get<TimerSource>() : nullptr);
    registerTasksPages(container, *registry);
    registerAuthPages(container, *registry);
    registerAccountPages(container, *registry);
    registerFeatureManagerPages(container, *registry);
}

} // namespace vevuvi
