#pragma once

#include "core/notifications/notification_batch.h"
#include "core/notifications/notification_facility.h"
#include "core/notifications/notification_service.h"

#include <memory>

namespace vevuvi {

class ClockService;

// NotificationService over the platform's notification facility. Every operation but
// initialize, isInitialized, notificationTaps and dispose needs a successful
// initialize() first (StateError otherwise). Repeating schedules are refused.
class LocalNotificationService final : public NotificationService, public NotificationBatchService {
public:
    static const QString appName;
    static const QString appUserModelId;
    static const QString activatorClassId;

    LocalNotificationService(std::shared_ptr<NotificationFacility> facility, std::shared_ptr<ClockService> clock);
    ~LocalNotificationService() override;
    LocalNotificationService(const LocalNotificationService &) = delete;
    LocalNotificationService &operator=(const LocalNotificationService &) = delete;

    // StateError "Local notification plugin initialization failed." when the facility refuses.
    QCoro::Task<void> initialize() override;
    bool isInitialized() const override { return _initialized; }

    QCoro::Task<void> show(AppNotificationRequest request) override;
    // StateError for any recurrence; ArgumentValueError ("scheduledAt") for a time that is
    // not after the current local time.
    QCoro::Task<void> schedule(AppNotificationRequest request, DateTime scheduledAt,
                               NotificationScheduleOptions options = {}) override;
    QCoro::Task<void> cancel(int id) override;
    QCoro::Task<void> cancelAll() override;
    QCoro::Task<QList<PendingAppNotification>> pendingNotifications() override;

    QCoro::Task<void> applyBatch(QList<int> cancelIds, QList<NotificationScheduleItem> schedules) override;
    QCoro::Task<QList<PendingNotificationRequest>> pendingNotificationDetails() override;
    PlatformNotification platformForm(const AppNotificationRequest &request) const override
    {
        return toPlatform(request);
    }

    [[nodiscard]] Subscription notificationTaps(std::function<void(const NotificationPayload &)> onTap,
                                                std::function<void()> onDone = {}) override;
    QCoro::Task<std::optional<NotificationPayload>> launchPayload() override;
    QCoro::Task<void> dispose() override;

    const NotificationPermissions &permissions() const noexcept { return _permissions; }

private:
    void requireInitialized() const;
    static PlatformNotification toPlatform(const AppNotificationRequest &request);
    void checkSchedule(const DateTime &scheduledAt, const NotificationScheduleOptions &options) const;

    std::shared_ptr<NotificationFacility> _facility;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<Broadcast<NotificationPayload>> _taps;
    NotificationPermissions _permissions;
    std::optional<NotificationPayload> _launchPayload;
    bool _initialized = false;
};

} // namespace vevuvi
