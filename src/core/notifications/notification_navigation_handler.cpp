/*
 * Maps a payload's route text to one path and pushes that path through the
 * NotificationRouteTarget. Fixed names are tried first, then texts with a leading slash, and
 * whatever is left ends at the dashboard. handle() resolves the path first and hands it to
 * pushResolved(), which tells a push that has already finished from one still open.
 */
#include "core/notifications/notification_navigation_handler.h"

#include "core/notifications/notification_payload.h"
#include "core/shared/spawn.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using Entity = NotificationRouteTarget::Entity;

const QString dashboardPath = u"/dashboard"_s;

// Takes the target and the path by value: both then live in the coroutine's frame and stay valid
// while it is suspended.
QCoro::Task<void> pushResolved(std::shared_ptr<NotificationRouteTarget> target, QString path)
{
    QCoro::Task<std::any> pushed = target->pushNamed(std::move(path));
    if (pushed.isReady()) {
        // Finished already: a failed push (or a route popped at once); rethrows the failure.
        (void)co_await pushed;
    } else {
        // The push is made; the route's eventual result is of no interest here.
        spawnBestEffort(std::move(pushed));
    }
}

} // namespace

NotificationNavigationHandler::NotificationNavigationHandler(std::shared_ptr<NotificationRouteTarget> target)
    : _target(std::move(target))
{
}

QString NotificationNavigationHandler::resolve(const NotificationPayload &payload) const
{
    return resolve(payload.route(), payload.entityId());
}

QString NotificationNavigationHandler::resolve(const QString &route, const std::optional<QString> &entityId) const
{
    if (route == u"today")
        return dashboardPath;
    // Without an id, "task" matches no later branch and has no leading slash, so it falls through
    // to the dashboard. "habit" and "goal" behave the same.
    if (route == u"task" && entityId)
        return _target->entityPath(Entity::task, *entityId);
    if (route == u"habit" && entityId)
        return _target->entityPath(Entity::habit, *entityId);
    if (route == u"goal" && entityId)
        return _target->entityPath(Entity::goal, *entityId);
    if (route == u"profile")
        return u"/settings/profile"_s;
    if (route == u"notification_center")
        return u"/settings/notifications"_s;
    // Support has a page of its own, so a missing id still leads somewhere useful.
    if (route == u"support")
        return entityId ? _target->entityPath(Entity::supportTicket, *entityId) : u"/support"_s;
    if (route == u"partner")
        return u"/life/partner"_s;
    if (route.startsWith(u'/'))
        return _target->knownPath(route).value_or(dashboardPath);
    return dashboardPath;
}

QCoro::Task<void> NotificationNavigationHandler::handle(NotificationPayload payload)
{
    return pushResolved(_target, resolve(payload));
}

} // namespace vevuvi
