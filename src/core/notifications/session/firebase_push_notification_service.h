#pragma once

#include "core/notifications/session/push_notification_service.h"

namespace vevuvi {

// The push client of this platform, which has no push messaging: it is unavailable, never
// yields a token, never delivers a message or a tap and has no initial payload. Its three
// streams are synchronous and never emit; dispose() closes them, once.
class FirebasePushNotificationService final : public PushNotificationService {
public:
    FirebasePushNotificationService();
    ~FirebasePushNotificationService() override;

    QCoro::Task<void> initialize() override;
    QCoro::Task<std::optional<QString>> currentDeviceToken() override;
    std::optional<QString> registrationPlatform() const override { return std::nullopt; }
    PushNotificationAvailability availability() const override { return PushNotificationAvailability::unavailable; }

    Subscription tokenChanges(std::function<void(const QString &)> onToken, std::function<void()> onDone = {}) override;
    Subscription messages(std::function<void(const PushMessageEnvelope &)> onMessage,
                          std::function<void()> onDone = {}) override;
    Subscription taps(std::function<void(const NotificationPayload &)> onTap, std::function<void()> onDone = {}) override;

    QCoro::Task<std::optional<NotificationPayload>> initialPayload() override;
    QCoro::Task<void> clearDeviceToken() override;
    QCoro::Task<void> dispose() override;

private:
    Broadcast<QString> _tokenChanges{BroadcastDelivery::sync};
    Broadcast<PushMessageEnvelope> _messages{BroadcastDelivery::sync};
    Broadcast<NotificationPayload> _taps{BroadcastDelivery::sync};
    bool _disposed = false;
};

// The entry point for push messages that arrive while the application is not in the
// foreground, on platforms where push runs then: it only validates the message's data.
void vevuviFirebaseMessagingBackgroundHandler(const ValueMap &messageData);

} // namespace vevuvi
