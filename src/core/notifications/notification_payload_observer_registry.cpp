#include "core/notifications/notification_payload_observer_registry.h"

#include "core/notifications/notification_payload_observer.h"

#include <algorithm>

namespace vevuvi {

void NotificationPayloadObserverRegistry::registerObserver(std::shared_ptr<NotificationPayloadObserver> observer)
{
    if (!observer || std::find(_observers.begin(), _observers.end(), observer) != _observers.end())
        return;
    _observers.push_back(std::move(observer));
}

QCoro::Task<void> NotificationPayloadObserverRegistry::notifyTap(NotificationPayload payload)
{
    return notifyAll(Kind::tap, std::move(payload));
}

QCoro::Task<void> NotificationPayloadObserverRegistry::notifyForeground(NotificationPayload payload)
{
    return notifyAll(Kind::foreground, std::move(payload));
}

QCoro::Task<void> NotificationPayloadObserverRegistry::notifyAll(Kind kind, NotificationPayload payload)
{
    // A snapshot: observers registered during the walk wait for the next payload, and
    // the copies keep each observer alive while it runs.
    const std::vector<std::shared_ptr<NotificationPayloadObserver>> observers = _observers;
    for (const std::shared_ptr<NotificationPayloadObserver> &observer : observers) {
        try {
            if (kind == Kind::tap)
                co_await observer->onNotificationTap(payload);
            else
                co_await observer->onForegroundNotification(payload);
        } catch (...) {
            // One observer's failure is not the others' concern.
        }
    }
}

} // namespace vevuvi
