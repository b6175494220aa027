#pragma once

#include <memory>

namespace vevuvi {

class NavigationService;
class RouteGuards;
class ServiceLocator;

// Builds the application's pages for the route names and the app status. Holds the container
// its pages resolve from, the route guards and the navigation service.
class AppRouter {
public:
    AppRouter(ServiceLocator &container, std::shared_ptr<RouteGuards> guards,
              std::shared_ptr<NavigationService> navigation);

    ServiceLocator &container() const noexcept { return *_container; }
    const std::shared_ptr<RouteGuards> &guards() const noexcept { return _guards; }
    const std::shared_ptr<NavigationService> &navigationService() const noexcept { return _navigation; }

private:
    ServiceLocator *_container;
    std::shared_ptr<RouteGuards> _guards;
    std::shared_ptr<NavigationService> _navigation;
};

} // namespace vevuvi
