#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QString>

#include <optional>

namespace vevuvi {

// Light, dark or follow the system; stored by name.
enum class AppThemePreference { system, light, dark };

constexpr auto enumNameTable(AppThemePreference)
{
    return enumNames(u"system", u"light", u"dark");
}

// The notification switches and the two daily check-in times (minutes after midnight).
struct NotificationPreferences {
    bool enabled = true;
    bool taskReminders = true;
    bool habitReminders = true;
    bool partnerUpdates = false;
    bool morningCheckIn = true;
    bool nightlyReview = true;
    int morningMinuteOfDay = 480;
    int nightlyMinuteOfDay = 1260;

    bool operator==(const NotificationPreferences &) const = default;
};

struct PrivacyPreferences {
    bool privacyModeEnabled = false;
    bool biometricLockEnabled = false;
    bool analyticsEnabled = true;
    bool clearClipboardOnBackground = true;
    bool localOnlyMode = true;

    bool operator==(const PrivacyPreferences &) const = default;
};

// The external-access policy.
struct ApiAccessSettings {
    bool enabled = false;
    bool allowCellularData = false;
    bool backgroundSyncEnabled = false;

    bool operator==(const ApiAccessSettings &) const = default;
};

// The user's settings record; the defaults are the record of a user who never saved one.
struct AppSettings {
    // The name the app addresses the user by (empty until set).
    QString displayName;
    QString localeCode = QStringLiteral("fa");
    AppThemePreference theme = AppThemePreference::system;
    // 1 Monday … 7 Sunday; 6 is Saturday.
    int firstDayOfWeek = 6;
    int defaultFocusMinutes = 45;
    bool autoBackupEnabled = false;
    bool nutritionEnabled = false;
    NotificationPreferences notificationPreferences;
    PrivacyPreferences privacyPreferences;
    ApiAccessSettings apiAccessSettings;
    // UTC time of the last save.
    std::optional<DateTime> updatedAt;

    bool operator==(const AppSettings &) const = default;
};

} // namespace vevuvi
