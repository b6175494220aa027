/*
 * Stands in for the notification service in tests: schedule and cancel only write to public lists,
 * which a test reads afterwards, and failAfter makes scheduling fail at a chosen point. The
 * remaining operations do nothing or return empty results.
 */
#pragma once

#include "core/notifications/app_notification_request.h"
#include "core/notifications/notification_service.h"

#include <QList>
#include <QStringList>

namespace vevuvi::testing {

// Keeps what it is asked to cancel and schedule, in order; pending notifications by id.
class RecordingNotifications final : public NotificationService {
public:
    struct Scheduled {
        AppNotificationRequest request;
        DateTime at;
    };

    QList<int> cancelled;
    QList<Scheduled> scheduled;
    // Refuse every schedule after this many.
    int failAfter = -1;

    QCoro::Task<void> initialize() override { co_return; }
    bool isInitialized() const override { return true; }
    QCoro::Task<void> show(AppNotificationRequest) override { co_return; }
    QCoro::Task<void> schedule(AppNotificationRequest request, DateTime at, NotificationScheduleOptions) override
    {
        // The check comes before the append, so a refused request is not recorded. With failAfter
        // 2 two requests pass and the third throws; 0 refuses the first, and a negative value
        // refuses none. Inside a coroutine the exception is kept in the task and reaches the
        // caller on co_await.
        if (failAfter >= 0 && scheduled.size() >= failAfter)
            throw std::runtime_error("refused");
        scheduled.append({std::move(request), at});
        co_return;
    }
    QCoro::Task<void> cancel(int id) override
    {
        // Cancelling leaves the scheduled list as it is, so both histories stay complete.
        cancelled.append(id);
        co_return;
    }
    QCoro::Task<void> cancelAll() override { co_return; }
    QCoro::Task<QList<PendingAppNotification>> pendingNotifications() override { co_return {}; }
    Subscription notificationTaps(std::function<void(const NotificationPayload &)>, std::function<void()>) override
    {
        return {};
    }
    QCoro::Task<std::optional<NotificationPayload>> launchPayload() override { co_return std::nullopt; }
    QCoro::Task<void> dispose() override { co_return; }

    QList<DateTime> times() const
    {
        QList<DateTime> at;
        for (const Scheduled &s : scheduled)
            at.append(s.at);
        return at;
    }
};

} // namespace vevuvi::testing
