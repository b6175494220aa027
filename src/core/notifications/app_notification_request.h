#pragma once

#include "core/notifications/app_notification_channel.h"
#include "core/notifications/notification_payload.h"

#include <QString>

namespace vevuvi {

// The optional settings of an AppNotificationRequest.
struct AppNotificationRequestOptions {
    // False makes the notification silent.
    bool playSound = true;
    // Only picks the medication channel variant.
    bool enableVibration = true;
    // Carried for platforms that pin or alert once; no effect on the desktop.
    bool ongoing = false;
    bool onlyAlertOnce = false;
};

// One notification to show or schedule. The constructor checks the id, then the title
// (ArgumentValueError "Must not be negative." for "id", "Must not be blank." for "title").
class AppNotificationRequest {
public:
    AppNotificationRequest(int id, QString title, QString body, NotificationPayload payload,
                           AppNotificationChannel channel, AppNotificationPriority priority,
                           AppNotificationRequestOptions options = {});

    int id() const noexcept { return _id; }
    const QString &title() const noexcept { return _title; }
    const QString &body() const noexcept { return _body; }
    const NotificationPayload &payload() const noexcept { return _payload; }
    AppNotificationChannel channel() const noexcept { return _channel; }
    AppNotificationPriority priority() const noexcept { return _priority; }
    bool playSound() const noexcept { return _options.playSound; }
    bool enableVibration() const noexcept { return _options.enableVibration; }
    bool ongoing() const noexcept { return _options.ongoing; }
    bool onlyAlertOnce() const noexcept { return _options.onlyAlertOnce; }

    AppNotificationChannelDefinition channelDefinition() const;

private:
    int _id;
    QString _title;
    QString _body;
    NotificationPayload _payload;
    AppNotificationChannel _channel;
    AppNotificationPriority _priority;
    AppNotificationRequestOptions _options;
};

// A scheduled notification not shown yet; the payload is its stored text decoded,
// none when that text is missing or unreadable.
struct PendingAppNotification {
    int id = 0;
    std::optional<NotificationPayload> payload;

    bool operator==(const PendingAppNotification &) const = default;
};

} // namespace vevuvi
