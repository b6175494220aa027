#pragma once

#include "core/notifications/notification_payload_observer.h"

#include <memory>

namespace vevuvi {

class NotificationPayloadObserverRegistry;
class SupportUnreadTracker;

// Marks a ticket unread when its support notification arrives while the window is in front.
// The registry keeps its observers for the process's life, so a disposed coordinator stays
// registered and ignores what it is told.
class SupportNotificationCoordinator final : public NotificationPayloadObserver,
                                             public std::enable_shared_from_this<SupportNotificationCoordinator> {
public:
    SupportNotificationCoordinator(std::shared_ptr<NotificationPayloadObserverRegistry> registry,
                                   std::shared_ptr<SupportUnreadTracker> tracker);

    void start();
    void dispose();
    bool isStarted() const noexcept { return _started; }

    QCoro::Task<void> onNotificationTap(NotificationPayload payload) override;
    QCoro::Task<void> onForegroundNotification(NotificationPayload payload) override;

    static bool _isSupport(const NotificationPayload &payload);

private:
    // Weak: the registry holds this observer.
    std::weak_ptr<NotificationPayloadObserverRegistry> _registry;
    std::shared_ptr<SupportUnreadTracker> _tracker;
    bool _started = false;
    bool _registered = false;
};

} // namespace vevuvi
