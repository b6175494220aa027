/*
 * Answers every notification request without doing work: the coroutines finish at once, and the
 * queries report nothing pending and no launch payload. Tap listeners are still accepted, on a
 * broadcast that dispose() closes.
 */
#include "composition/disabled_notification_service.h"

#include "core/notifications/app_notification_request.h"
#include "core/notifications/notification_payload.h"

namespace vevuvi {

DisabledNotificationService::DisabledNotificationService(std::exception_ptr startError)
    : _startError(std::move(startError))
{
}

QCoro::Task<void> DisabledNotificationService::initialize()
{
    // The co_return makes this body a coroutine; without it the function would have to build and
    // return a task itself.
    co_return;
}

QCoro::Task<void> DisabledNotificationService::show(AppNotificationRequest)
{
    co_return;
}

QCoro::Task<void> DisabledNotificationService::schedule(AppNotificationRequest, DateTime, NotificationScheduleOptions)
{
    co_return;
}

QCoro::Task<void> DisabledNotificationService::cancel(int)
{
    co_return;
}

QCoro::Task<void> DisabledNotificationService::cancelAll()
{
    co_return;
}

QCoro::Task<QList<PendingAppNotification>> DisabledNotificationService::pendingNotifications()
{
    co_return QList<PendingAppNotification>{};
}

Subscription DisabledNotificationService::notificationTaps(std::function<void(const NotificationPayload &)> onTap,
                                                           std::function<void()> onDone)
{
    // Nothing in this class sends to _taps, so onTap stays silent; the caller still gets a real
    // Subscription to hold.
    return _taps.listen(std::move(onTap), std::move(onDone));
}

QCoro::Task<std::optional<NotificationPayload>> DisabledNotificationService::launchPayload()
{
    co_return std::nullopt;
}

QCoro::Task<void> DisabledNotificationService::dispose()
{
    _taps.close();
    co_return;
}

} // namespace vevuvi
