#pragma once

#include "core/notifications/notification_payload.h"

#include <QCoroTask>

namespace vevuvi {

// A feature that wants to hear about tapped notifications and foreground push messages.
class NotificationPayloadObserver {
public:
    virtual ~NotificationPayloadObserver() = default;

    // The user tapped a notification (local or push) while a session was active.
    virtual QCoro::Task<void> onNotificationTap(NotificationPayload payload) = 0;
    // A push message arrived while the window was in the foreground.
    virtual QCoro::Task<void> onForegroundNotification(NotificationPayload payload) = 0;
};

} // namespace vevuvi
