/*
 * Acts as a push client whose streams have ended before anyone can listen. The constructor closes
 * the three broadcasts, the subscribe methods still go through them, and the other operations
 * complete without awaiting or touching a member. No order of calls is needed after construction.
 */
#include "core/notifications/session/push_notifications_disabled_service.h"

namespace vevuvi {

// The closes belong in the constructor: without them a listener would wait on a stream that
// neither emits nor ends.
PushNotificationsDisabledService::PushNotificationsDisabledService()
{
    // Empty streams: a listener only hears that they are done.
    _tokenChanges.close();
    _messages.close();
    _taps.close();
}

PushNotificationsDisabledService::~PushNotificationsDisabledService() = default;

QCoro::Task<void> PushNotificationsDisabledService::initialize()
{
    co_return;
}

QCoro::Task<std::optional<QString>> PushNotificationsDisabledService::currentDeviceToken()
{
    co_return std::nullopt;
}

Subscription PushNotificationsDisabledService::tokenChanges(std::function<void(const QString &)> onToken,
                                                            std::function<void()> onDone)
{
    // Goes through the closed broadcast so that the caller still gets a Subscription to hold, as
    // from any other push client.
    return _tokenChanges.listen(std::move(onToken), std::move(onDone));
}

Subscription PushNotificationsDisabledService::messages(std::function<void(const PushMessageEnvelope &)> onMessage,
                                                        std::function<void()> onDone)
{
    return _messages.listen(std::move(onMessage), std::move(onDone));
}

Subscription PushNotificationsDisabledService::taps(std::function<void(const NotificationPayload &)> onTap,
                                                    std::function<void()> onDone)
{
    return _taps.listen(std::move(onTap), std::move(onDone));
}

QCoro::Task<std::optional<NotificationPayload>> PushNotificationsDisabledService::initialPayload()
{
    co_return std::nullopt;
}

QCoro::Task<void> PushNotificationsDisabledService::clearDeviceToken()
{
    co_return;
}

QCoro::Task<void> PushNotificationsDisabledService::dispose()
{
    // The streams were closed at construction, so calling this twice or not at all makes no
    // difference to them.
    co_return;
}

} // namespace vevuvi
