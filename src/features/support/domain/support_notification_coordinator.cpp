/*
 * Passes foreground support notifications on to the unread tracker. start() registers the observer
 * once and opens the gate; dispose() closes the gate without unregistering, so a later start()
 * merely opens it again.
 */
#include "features/support/domain/support_notification_coordinator.h"

#include "core/notifications/notification_payload.h"
#include "core/notifications/notification_payload_observer_registry.h"
#include "features/support/domain/support_unread_tracker.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

SupportNotificationCoordinator::SupportNotificationCoordinator(
    std::shared_ptr<NotificationPayloadObserverRegistry> registry, std::shared_ptr<SupportUnreadTracker> tracker)
    : _registry(std::move(registry)), _tracker(std::move(tracker))
{
}

void SupportNotificationCoordinator::start()
{
    if (_started)
        return;
    if (!_registered) {
        // shared_from_this() needs the coordinator to be owned by a shared_ptr already, so start()
        // cannot be called from the constructor or on a stack object.
        if (const auto registry = _registry.lock())
            registry->registerObserver(shared_from_this());
        _registered = true;
    }
    _started = true;
}

void SupportNotificationCoordinator::dispose()
{
    _started = false;
}

bool SupportNotificationCoordinator::_isSupport(const NotificationPayload &payload)
{
    return payload.route() == u"support"_s;
}

QCoro::Task<void> SupportNotificationCoordinator::onNotificationTap(NotificationPayload payload)
{
    // Opening the ticket is the notification navigation's work.
    (void)_isSupport(payload);
    co_return;
}

QCoro::Task<void> SupportNotificationCoordinator::onForegroundNotification(NotificationPayload payload)
{
    // Ignored unless started, routed to support and naming a ticket; a missing or blank entity id
    // has nothing to mark.
    if (_started && _isSupport(payload) && payload.entityId() && !payload.entityId()->trimmed().isEmpty())
        _tracker->markUnread(*payload.entityId());
    co_return;
}

} // namespace vevuvi
