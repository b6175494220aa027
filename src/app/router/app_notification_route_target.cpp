/*
 * Turns entities and locations into app paths and opens paths through the navigation service.
 * knownPath() filters out locations the route table does not recognise, while pushNamed() hands
 * its path on without that check.
 */
#include "app/router/app_notification_route_target.h"

#include "core/shell_contracts/app_routes.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/route_constants.h"

#include <QStringView>

#include <utility>

namespace vevuvi {

AppNotificationRouteTarget::AppNotificationRouteTarget(std::shared_ptr<NavigationService> navigation)
    : _navigation(std::move(navigation))
{
}

QString AppNotificationRouteTarget::entityPath(Entity entity, const QString &id) const
{
    switch (entity) {
    case Entity::task:
        return AppRoutes::taskDetails(id);
    case Entity::habit:
        return AppRoutes::habitDetails(id);
    case Entity::goal:
        return AppRoutes::goalDetails(id);
    // Leaves the switch for the return below, which also covers a value outside the enumerators.
    case Entity::supportTicket:
        break;
    }
    return AppRoutes::supportTicket(id);
}

namespace {

// Links of reminders whose screen lives under another path.
struct ReminderLink {
    QStringView link;
    QStringView path;
};
// Links are compared with the normalized location, so write them in the form AppRoutes::normalize
// returns.
constexpr ReminderLink reminderLinks[] = {
    {u"/morning-check-in", RouteConstants::morningCheckIn},
};

} // namespace

std::optional<QString> AppNotificationRouteTarget::knownPath(const QString &location) const
{
    QString path = AppRoutes::normalize(location);
    for (const ReminderLink &reminder : reminderLinks) {
        if (path == reminder.link)
            path = reminder.path.toString();
    }
    // Matching follows the replacement, so "/morning-check-in" is judged by the path it maps to.
    if (AppRoutes::match(path).kind == AppRouteKind::unknown)
        return std::nullopt;
    return path;
}

QCoro::Task<std::any> AppNotificationRouteTarget::pushNamed(QString path)
{
    return _navigation->openLink(std::move(path));
}

} // namespace vevuvi
