#pragma once

#include <QString>

namespace vevuvi {

// The notification part of the settings: the master switch and the task- and
// habit-reminder switches.
struct NotificationPreferences {
    bool enabled = true;
    bool taskReminders = true;
    bool habitReminders = true;

    bool operator==(const NotificationPreferences &) const = default;
};

// The user's settings record.
struct AppSettings {
    NotificationPreferences notifications;
    // The name the user goes by in the app (empty until set).
    QString displayName;

    bool operator==(const AppSettings &) const = default;
};

} // namespace vevuvi
