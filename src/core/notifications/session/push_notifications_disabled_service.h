/*
 * Lets code written against PushNotificationService run without push: it can subscribe, ask for a
 * token and dispose as usual, and gets empty answers. The three broadcasts back the three
 * subscribe methods. There is no disposed flag, because dispose() has no work to guard.
 */
#pragma once

#include "core/notifications/session/push_notification_service.h"

namespace vevuvi {

// The push client used when the real one failed to start: disabled, no token, streams that
// end at once, operations that do nothing.
class PushNotificationsDisabledService final : public PushNotificationService {
public:
    PushNotificationsDisabledService();
    ~PushNotificationsDisabledService() override;

    QCoro::Task<void> initialize() override;
    QCoro::Task<std::optional<QString>> currentDeviceToken() override;
    std::optional<QString> registrationPlatform() const override { return std::nullopt; }
    // Tells this client apart from FirebasePushNotificationService, which answers unavailable.
    PushNotificationAvailability availability() const override { return PushNotificationAvailability::disabled; }

    Subscription tokenChanges(std::function<void(const QString &)> onToken, std::function<void()> onDone = {}) override;
    Subscription messages(std::function<void(const PushMessageEnvelope &)> onMessage,
                          std::function<void()> onDone = {}) override;
    Subscription taps(std::function<void(const NotificationPayload &)> onTap, std::function<void()> onDone = {}) override;

    QCoro::Task<std::optional<NotificationPayload>> initialPayload() override;
    QCoro::Task<void> clearDeviceToken() override;
    QCoro::Task<void> dispose() override;

private:
    // No delivery mode is given here, while FirebasePushNotificationService asks for sync; no
    // value is sent through these, just their end.
    Broadcast<QString> _tokenChanges;
    Broadcast<PushMessageEnvelope> _messages;
    Broadcast<NotificationPayload> _taps;
};

} // namespace vevuvi
