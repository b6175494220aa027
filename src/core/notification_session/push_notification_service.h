#pragma once

#include "core/notifications/notification_payload.h"
#include "core/shared/broadcast.h"
#include "core/shared/enum_names.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace vevuvi {

enum class PushNotificationAvailability { ready, unavailable, disabled };

constexpr auto enumNameTable(PushNotificationAvailability)
{
    return enumNames(u"ready", u"unavailable", u"disabled");
}

// One push message received while the application is in the foreground.
struct PushMessageEnvelope {
    NotificationPayload payload;
    std::optional<QString> title;
    std::optional<QString> body;
    std::optional<QString> messageId;

    // An envelope whose payload is read from the message's data through the allow-list
    // of remote destinations.
    static PushMessageEnvelope fromMessageData(const ValueMap &data, std::optional<QString> title = std::nullopt,
                                               std::optional<QString> body = std::nullopt,
                                               std::optional<QString> messageId = std::nullopt);
};

// The push messaging client of the platform: the device token, incoming messages and taps.
class PushNotificationService {
public:
    virtual ~PushNotificationService() = default;

    // Prepares the push client.
    virtual QCoro::Task<void> initialize() = 0;
    // The device token, or none.
    virtual QCoro::Task<std::optional<QString>> currentDeviceToken() = 0;
    // The platform under which tokens are registered ("android" or "web"), or none when this
    // device cannot register.
    virtual std::optional<QString> registrationPlatform() const = 0;
    virtual PushNotificationAvailability availability() const = 0;

    // New device tokens.
    [[nodiscard]] virtual Subscription tokenChanges(std::function<void(const QString &)> onToken,
                                                    std::function<void()> onDone = {}) = 0;
    // Messages received in the foreground.
    [[nodiscard]] virtual Subscription messages(std::function<void(const PushMessageEnvelope &)> onMessage,
                                                std::function<void()> onDone = {}) = 0;
    // Payloads of tapped push notifications.
    [[nodiscard]] virtual Subscription taps(std::function<void(const NotificationPayload &)> onTap,
                                            std::function<void()> onDone = {}) = 0;

    // The payload of the push notification that launched the application; handed out once.
    virtual QCoro::Task<std::optional<NotificationPayload>> initialPayload() = 0;
    // The push client's own sign-out step.
    virtual QCoro::Task<void> clearDeviceToken() = 0;
    virtual QCoro::Task<void> dispose() = 0;
};

} // namespace vevuvi
