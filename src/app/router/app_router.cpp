#include "app/router/app_router.h"

namespace vevuvi {

AppRouter::AppRouter(ServiceLocator &container, std::shared_ptr<RouteGuards> guards,
                     std::shared_ptr<NavigationService> navigation)
    : _container(&container), _guards(std::move(guards)), _navigation(std::move(navigation))
{
}

} // namespace vevuvi
