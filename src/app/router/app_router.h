#pragma once

#include "app/router/app_page_stack.h"
#include "app/state/app_state.h"
#include "core/shell_contracts/app_route_match.h"
#include "core/shell_contracts/page_context.h"

#include <any>
#include <functional>
#include <memory>

class QWidget;

namespace vevuvi {

class AppPageRoute;
class NavigationService;
class PageRegistry;
class RouteGuards;
class ServiceLocator;
struct AppRouteSettings;
struct PageRequest;

// Builds the main navigation shell of a ready session; the composition root registers it in
// the container. Without one (and without a registered ready root) the router shows a
// placeholder.
struct MainShellBuilder {
    std::function<QWidget *(const PageContext &context)> build;
};

// Builds the application's pages for the route names and the app status. Holds the container
// its pages resolve from, the route guards and the navigation service; every page is built by
// the route its feature registered in the container's PageRegistry, or as a placeholder.
// Stateless beyond those references: it may be rebuilt at any time.
class AppRouter {
public:
    AppRouter(ServiceLocator &container, std::shared_ptr<RouteGuards> guards,
              std::shared_ptr<NavigationService> navigation);

    ServiceLocator &container() const noexcept { return *_container; }
    const std::shared_ptr<RouteGuards> &guards() const noexcept { return _guards; }
    const std::shared_ptr<NavigationService> &navigationService() const noexcept { return _navigation; }
    std::shared_ptr<PageRegistry> registry() const;

    // The root view of the state's status.
    QWidget *buildRoot(const AppState &state, std::shared_ptr<PageScope> scope = {}) const;
    // The route of a named navigation: the guard picks the location really opened, which the
    // route is named after; the request's arguments go along.
    std::unique_ptr<AppPageRoute> onGenerateRoute(const AppRouteSettings &settings, const AppState &state,
                                                  std::shared_ptr<PageScope> scope = {}) const;
    // The unknown-route page, with the neutral transition.
    std::unique_ptr<AppPageRoute> onUnknownRoute(const AppRouteSettings &settings) const;
    // The page of one route kind: the registered route's page, the placeholder without one.
    QWidget *buildPage(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                       const QString &path) const;

    // Routes for a page stack that build for the state and scope current at each navigation.
    // The router must outlive the stack.
    AppPageStack::Routes stackRoutes(std::function<AppState()> state,
                                     std::function<std::shared_ptr<PageScope>()> scope = {}) const;

    PageContext contextFor(const AppState &state, std::shared_ptr<PageScope> scope) const;
    // The session user's id, or "local-user" without a session.
    static QString userKeyOf(const AppState &state);

private:
    // The request of a feature's route, with the shell's sync bridge and waiting page.
    PageRequest requestFor(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                           const QString &path) const;
    // The registered route of `kind` without arguments, or the placeholder.
    QWidget *routePage(AppRouteKind kind, const PageContext &context, const QString &path) const;
    QWidget *startupPage(bool showTip) const;
    // Wraps the page in the account feature sync bridge; unchanged without a sync engine.
    QWidget *syncBridge(const QString &userKey, QWidget *page, std::function<void()> onRefresh) const;

    ServiceLocator *_container;
    std::shared_ptr<RouteGuards> _guards;
    std::shared_ptr<NavigationService> _navigation;
};

} // namespace vevuvi
