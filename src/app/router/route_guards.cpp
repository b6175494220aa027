/*
 * Each app status either forces one fixed screen or, when signed out or ready, lets some requested
 * paths through.
 */
#include "app/router/route_guards.h"

#include "core/shell_contracts/app_routes.h"
#include "core/shell_contracts/route_constants.h"

namespace vevuvi {

QString RouteGuards::resolve(AppStatus status, const QString &location) const
{
    const QString path = AppRoutes::normalize(location);
    switch (status) {
    case AppStatus::initial:
    case AppStatus::loading:
    case AppStatus::locked:
    case AppStatus::unlocking:
    case AppStatus::failure:
        break;
    case AppStatus::unauthenticated:
        return AppRoutes::isPublic(path) ? path : RouteConstants::login.toString();
    case AppStatus::profileCompletionRequired:
        // The requested path is dropped here, even a public one.
        return RouteConstants::profileCompletion.toString();
    case AppStatus::onboardingRequired:
        return RouteConstants::onboarding.toString();
    case AppStatus::ready:
        // Without this check a ready user could reopen onboarding by its path.
        if (AppRoutes::isPublic(path) || AppRoutes::isOnboarding(path))
            return RouteConstants::dashboard.toString();
        return path;
    }
    // Reached by the five statuses that break above, whatever path was asked for.
    return RouteConstants::splash.toString();
}

} // namespace vevuvi
