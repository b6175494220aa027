#pragma once

#include "core/notification_session/push_notification_service.h"

namespace vevuvi {

// A push client that does nothing: it reports the availability it was made with, never yields
// a token, never delivers a message or a tap and has no initial payload. Its three streams are
// synchronous and never emit; they are either open until dispose() closes them or ended from
// the start, so that a listener only hears that they are done.
class SilentPushNotificationService : public PushNotificationService {
public:
    ~SilentPushNotificationService() override;

    QCoro::Task<void> initialize() override;
    QCoro::Task<std::optional<QString>> currentDeviceToken() override;
    std::optional<QString> registrationPlatform() const override { return std::nullopt; }
    PushNotificationAvailability availability() const override { return _availability; }

    Subscription tokenChanges(std::function<void(const QString &)> onToken, std::function<void()> onDone = {}) override;
    Subscription messages(std::function<void(const PushMessageEnvelope &)> onMessage,
                          std::function<void()> onDone = {}) override;
    Subscription taps(std::function<void(const NotificationPayload &)> onTap,
                      std::function<void()> onDone = {}) override;

    QCoro::Task<std::optional<NotificationPayload>> initialPayload() override;
    QCoro::Task<void> clearDeviceToken() override;
    // Closes the streams, once.
    QCoro::Task<void> dispose() override;

protected:
    enum class Streams { openUntilDisposed, endedAtOnce };

    SilentPushNotificationService(PushNotificationAvailability availability, Streams streams);

private:
    void closeStreams();

    PushNotificationAvailability _availability;
    Broadcast<QString> _tokenChanges{BroadcastDelivery::sync};
    Broadcast<PushMessageEnvelope> _messages{BroadcastDelivery::sync};
    Broadcast<NotificationPayload> _taps{BroadcastDelivery::sync};
};

} // namespace vevuvi
