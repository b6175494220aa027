#pragma once

#include "core/notifications/notification_service.h"
#include "core/shared/broadcast.h"

#include <exception>

namespace vevuvi {

// The notification service used when the local notifications cannot start: it keeps the
// start error and does nothing.
class DisabledNotificationService final : public NotificationService {
public:
    explicit DisabledNotificationService(std::exception_ptr startError);

    const std::exception_ptr &startError() const noexcept { return _startError; }

    QCoro::Task<void> initialize() override;
    // True from construction, before initialize() has run, so code that checks this first goes on
    // to calls that complete without effect.
    bool isInitialized() const override { return true; }
    QCoro::Task<void> show(AppNotificationRequest request) override;
    QCoro::Task<void> schedule(AppNotificationRequest request, DateTime scheduledAt,
                               NotificationScheduleOptions options = {}) override;
    QCoro::Task<void> cancel(int id) override;
    QCoro::Task<void> cancelAll() override;
    QCoro::Task<QList<PendingAppNotification>> pendingNotifications() override;
    Subscription notificationTaps(std::function<void(const NotificationPayload &)> onTap,
                                  std::function<void()> onDone = {}) override;
    QCoro::Task<std::optional<NotificationPayload>> launchPayload() override;
    QCoro::Task<void> dispose() override;

private:
    // Keeps the original exception object alive, with its type, so a holder of startError() can
    // rethrow it later.
    std::exception_ptr _startError;
    Broadcast<NotificationPayload> _taps;
};

} // namespace vevuvi
