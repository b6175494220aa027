/*
 * Implements the push interface with coroutines that reach co_return without awaiting anything and
 * with three broadcasts that take the listeners. The subscribe methods pass their callbacks
 * straight to the matching broadcast, so a subscription is the broadcast's own. The one state
 * change made here is in dispose(), which ends the streams.
 */
#include "core/notifications/session/firebase_push_notification_service.h"

namespace vevuvi {

FirebasePushNotificationService::FirebasePushNotificationService() = default;
FirebasePushNotificationService::~FirebasePushNotificationService() = default;

QCoro::Task<void> FirebasePushNotificationService::initialize()
{
    co_return;
}

QCoro::Task<std::optional<QString>> FirebasePushNotificationService::currentDeviceToken()
{
    // Having no token is an empty optional and not an error, in line with registrationPlatform(),
    // which is empty too.
    co_return std::nullopt;
}

Subscription FirebasePushNotificationService::tokenChanges(std::function<void(const QString &)> onToken,
                                                           std::function<void()> onDone)
{
    return _tokenChanges.listen(std::move(onToken), std::move(onDone));
}

Subscription FirebasePushNotificationService::messages(std::function<void(const PushMessageEnvelope &)> onMessage,
                                                       std::function<void()> onDone)
{
    return _messages.listen(std::move(onMessage), std::move(onDone));
}

Subscription FirebasePushNotificationService::taps(std::function<void(const NotificationPayload &)> onTap,
                                                   std::function<void()> onDone)
{
    return _taps.listen(std::move(onTap), std::move(onDone));
}

QCoro::Task<std::optional<NotificationPayload>> FirebasePushNotificationService::initialPayload()
{
    co_return std::nullopt;
}

QCoro::Task<void> FirebasePushNotificationService::clearDeviceToken()
{
    co_return;
}

QCoro::Task<void> FirebasePushNotificationService::dispose()
{
    // The flag is set before the closes, so a dispose() started from inside one of them also ends
    // here.
    if (_disposed)
        co_return;
    _disposed = true;
    _tokenChanges.close();
    _messages.close();
    _taps.close();
}

// The parsed result is discarded by the void cast, so the handler keeps no state and reports
// nothing to its caller.
void vevuviFirebaseMessagingBackgroundHandler(const ValueMap &messageData)
{
    // Nothing to initialise here; the data is only checked.
    (void)NotificationPayload::fromUntrustedRemoteData(messageData);
}

} // namespace vevuvi
