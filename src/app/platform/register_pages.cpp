#include "app/platform/register_pages.h"

#include "app/router/page_registry.h"
#include "di/service_locator.h"
#include "features/account/presentation/account_pages.h"
#include "features/auth/presentation/widgets/auth_pages.h"

namespace vevuvi {

void registerApplicationPages(ServiceLocator &container)
{
    const std::shared_ptr<PageRegistry> registry = PageRegistry::of(container);
    registerAuthPages(container, *registry);
    registerAccountPages(container, *registry);
}

} // namespace vevuvi
