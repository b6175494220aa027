/*
 * Replaces the real push client with public fields that a test sets or reads directly. The getters
 * return those fields, the listen methods pass callbacks on to the public broadcasts, and the two
 * gated calls count themselves before they wait.
 */
#pragma once

#include "core/notification_session/push_notification_service.h"
#include "core/shared/shared_future.h"

#include <QString>

#include <optional>

namespace vevuvi::testing {

// A push client that is ready and reports a token; tests emit tokens, messages and taps
// through its streams and may hold initialize() or clearDeviceToken() until a gate opens.
class FakePushNotificationService final : public PushNotificationService {
public:
    // Set to nullopt to play a device without a token. clearDeviceToken() leaves this field alone.
    std::optional<QString> token = QStringLiteral("device-token-0123456789abcdef");
    std::optional<QString> platform = QStringLiteral("web");
    PushNotificationAvailability availabilityValue = PushNotificationAvailability::ready;
    std::optional<NotificationPayload> initial;
    // Without a gate initialize() finishes at once; set one before the call, as it is looked at
    // only when the call starts.
    std::optional<SharedFuture<void>> initializeGate;
    std::optional<SharedFuture<void>> clearGate;

    int initializeCount = 0;
    int clearDeviceTokenCount = 0;

    Broadcast<QString> tokenStream{BroadcastDelivery::sync};
    Broadcast<PushMessageEnvelope> messageStream{BroadcastDelivery::sync};
    Broadcast<NotificationPayload> tapStream{BroadcastDelivery::sync};

    QCoro::Task<void> initialize() override
    {
        // Counted before the gate, so a test can see that the call has begun while it is still
        // held.
        ++initializeCount;
        if (initializeGate)
            co_await *initializeGate;
    }
    // A copy: QCoro moves from what co_return names.
    QCoro::Task<std::optional<QString>> currentDeviceToken() override { co_return std::optional<QString>(token); }
    std::optional<QString> registrationPlatform() const override { return platform; }
    PushNotificationAvailability availability() const override { return availabilityValue; }

    Subscription tokenChanges(std::function<void(const QString &)> onToken, std::function<void()> onDone) override
    {
        return tokenStream.listen(std::move(onToken), std::move(onDone));
    }
    Subscription messages(std::function<void(const PushMessageEnvelope &)> onMessage,
                          std::function<void()> onDone) override
    {
        return messageStream.listen(std::move(onMessage), std::move(onDone));
    }
    Subscription taps(std::function<void(const NotificationPayload &)> onTap, std::function<void()> onDone) override
    {
        return tapStream.listen(std::move(onTap), std::move(onDone));
    }

    QCoro::Task<std::optional<NotificationPayload>> initialPayload() override
    {
        // A moved-from optional still holds a value, so the reset() below is what makes a second
        // call return nothing.
        std::optional<NotificationPayload> once = std::move(initial);
        initial.reset();
        co_return once;
    }
    QCoro::Task<void> clearDeviceToken() override
    {
        ++clearDeviceTokenCount;
        if (clearGate)
            co_await *clearGate;
    }
    // Leaves the broadcasts open: disposing the fake does not by itself report done to listeners.
    QCoro::Task<void> dispose() override { co_return; }
};

} // namespace vevuvi::testing
