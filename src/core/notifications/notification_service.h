#pragma once

#include "core/datetime/date_time.h"
#include "core/notifications/app_notification_request.h"
#include "core/shared/broadcast.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <optional>

namespace vevuvi {

struct NotificationScheduleOptions {
    NotificationRecurrence recurrence = NotificationRecurrence::none;
    NotificationSchedulePrecision precision = NotificationSchedulePrecision::inexact;
};

// The one port for local notifications: show, schedule, cancel, list pending ones and
// hear taps.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    // Prepares the service once; later calls do nothing.
    virtual QCoro::Task<void> initialize() = 0;
    virtual bool isInitialized() const = 0;

    virtual QCoro::Task<void> show(AppNotificationRequest request) = 0;
    virtual QCoro::Task<void> schedule(AppNotificationRequest request, DateTime scheduledAt,
                                       NotificationScheduleOptions options = {}) = 0;
    // An unknown id is not an error.
    virtual QCoro::Task<void> cancel(int id) = 0;
    virtual QCoro::Task<void> cancelAll() = 0;
    virtual QCoro::Task<QList<PendingAppNotification>> pendingNotifications() = 0;

    // The payloads of notifications tapped while the application runs, delivered on a
    // later turn of the event loop; a tap while nobody listens is lost.
    [[nodiscard]] virtual Subscription notificationTaps(std::function<void(const NotificationPayload &)> onTap,
                                                        std::function<void()> onDone = {}) = 0;
    // The payload of the tap that launched the application; handed out once.
    virtual QCoro::Task<std::optional<NotificationPayload>> launchPayload() = 0;
    // Ends the tap stream.
    virtual QCoro::Task<void> dispose() = 0;
};

} // namespace vevuvi
