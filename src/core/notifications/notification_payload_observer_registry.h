#pragma once

#include "core/notifications/notification_payload.h"

#include <QCoroTask>

#include <memory>
#include <vector>

namespace vevuvi {

class NotificationPayloadObserver;

// The observers of notification payloads, in registration order. There is no removal:
// observers stay for the life of the process.
class NotificationPayloadObserverRegistry {
public:
    // Adds the observer; the same object a second time (or a null one) changes nothing.
    void registerObserver(std::shared_ptr<NotificationPayloadObserver> observer);

    // Calls the observers registered now, one after another, each awaited before the
    // next; a failing observer is skipped silently.
    QCoro::Task<void> notifyTap(NotificationPayload payload);
    QCoro::Task<void> notifyForeground(NotificationPayload payload);

    int observerCount() const noexcept { return static_cast<int>(_observers.size()); }

private:
    enum class Kind { tap, foreground };
    QCoro::Task<void> notifyAll(Kind kind, NotificationPayload payload);

    std::vector<std::shared_ptr<NotificationPayloadObserver>> _observers;
};

} // namespace vevuvi
