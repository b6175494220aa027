/*
 * Implements a push client with fixed answers: its coroutines await nothing, and the three
 * subscription methods hand their callbacks to broadcasts on which nothing here emits. The one
 * change of state is closing those broadcasts, from the constructor or from dispose(), both
 * through closeStreams().
 */
#include "core/notification_session/silent_push_notification_service.h"

namespace vevuvi {

SilentPushNotificationService::SilentPushNotificationService(PushNotificationAvailability availability, Streams streams)
    : _availability(availability)
{
    // Closing during construction comes before anyone can subscribe, so no listener ever meets an
    // open stream.
    if (streams == Streams::endedAtOnce)
        closeStreams();
}

SilentPushNotificationService::~SilentPushNotificationService() = default;

QCoro::Task<void> SilentPushNotificationService::initialize()
{
    co_return;
}

QCoro::Task<std::optional<QString>> SilentPushNotificationService::currentDeviceToken()
{
    // No token agrees with the empty registrationPlatform(): there is nothing to register.
    co_return std::nullopt;
}

Subscription SilentPushNotificationService::tokenChanges(std::function<void(const QString &)> onToken,
                                                         std::function<void()> onDone)
{
    return _tokenChanges.listen(std::move(onToken), std::move(onDone));
}

Subscription SilentPushNotificationService::messages(std::function<void(const PushMessageEnvelope &)> onMessage,
                                                     std::function<void()> onDone)
{
    return _messages.listen(std::move(onMessage), std::move(onDone));
}

Subscription SilentPushNotificationService::taps(std::function<void(const NotificationPayload &)> onTap,
                                                 std::function<void()> onDone)
{
    return _taps.listen(std::move(onTap), std::move(onDone));
}

QCoro::Task<std::optional<NotificationPayload>> SilentPushNotificationService::initialPayload()
{
    co_return std::nullopt;
}

QCoro::Task<void> SilentPushNotificationService::clearDeviceToken()
{
    co_return;
}

QCoro::Task<void> SilentPushNotificationService::dispose()
{
    // For a client made with endedAtOnce this is the second close of each stream, which
    // closeStreams() allows.
    closeStreams();
    co_return;
}

void SilentPushNotificationService::closeStreams()
{
    // Closing a closed stream does nothing.
    _tokenChanges.close();
    _messages.close();
    _taps.close();
}

} // namespace vevuvi
