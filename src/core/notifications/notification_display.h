#pragma once

#include "core/notifications/app_notification_channel.h"

#include <QString>

#include <functional>

namespace vevuvi {

// One notification on the desktop, addressed by the application's own id.
struct DisplayedNotification {
    int id = 0;
    QString title;
    QString body;
    bool silent = false;
    // Resident until closed, never timing out.
    bool ongoing = false;
    AppNotificationPriority priority = AppNotificationPriority::normal;

    bool operator==(const DisplayedNotification &) const = default;
};

// Where notifications appear. Showing an id that is on screen replaces it. A display
// that cannot reach the desktop shows nothing and says so in the debug output; it
// never fails.
class NotificationDisplay {
public:
    using IdHandler = std::function<void(int id)>;

    virtual ~NotificationDisplay() = default;

    // `onActivated`: the user chose the notification (its default action).
    // `onClosed`: the notification left the screen for any reason.
    virtual void setHandlers(IdHandler onActivated, IdHandler onClosed) = 0;
    virtual void show(const DisplayedNotification &notification) = 0;
    virtual void close(int id) = 0;
};

} // namespace vevuvi
