#pragma once

#include <QString>

namespace vevuvi {

// What the notification session takes of the signed-in account session: the session's id,
// which tells sessions apart, and the id of its user, under which the device is registered.
struct NotificationAccountSession {
    QString sessionId;
    QString userId;

    bool operator==(const NotificationAccountSession &) const = default;
};

} // namespace vevuvi
