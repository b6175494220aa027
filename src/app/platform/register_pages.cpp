#include "app/platform/register_pages.h"

#include "app/router/page_registry.h"
#include "di/service_locator.h"
#include "features/tasks/presentation/register_tasks_pages.h"

namespace vevuvi {

void registerApplicationPages(ServiceLocator &container)
{
    const std::shared_ptr<PageRegistry> registry = PageRegistry::of(container);
    registerTasksPages(container, *registry);
}

} // namespace vevuvi
