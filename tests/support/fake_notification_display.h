#pragma once

#include "core/notifications/notification_display.h"

#include <QList>
#include <QMap>

namespace vevuvi::testing {

// A desktop in memory: records what is shown and closed, and lets a test click or
// dismiss a notification on screen.
class FakeNotificationDisplay final : public NotificationDisplay {
public:
    // Every show call, in order.
    QList<DisplayedNotification> shows;
    // Every close call, in order.
    QList<int> closes;
    // What is on screen now, by id.
    QMap<int, DisplayedNotification> onScreen;

    void setHandlers(IdHandler onActivated, IdHandler onClosed) override;
    void show(const DisplayedNotification &notification) override;
    void close(int id) override;

    // The user clicks the notification (false when it is not on screen).
    bool activate(int id);
    // The user dismisses it.
    bool dismiss(int id);
    bool hasHandlers() const { return bool(_onActivated); }

private:
    IdHandler _onActivated;
    IdHandler _onClosed;
};

} // namespace vevuvi::testing
