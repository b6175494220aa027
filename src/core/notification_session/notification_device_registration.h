#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QString>

namespace vevuvi {

// The server's record of this device's push registration.
struct NotificationDeviceRegistration {
    QString registrationId;
    QString platform;
    QString provider;
    bool enabled = false;
    // UTC.
    DateTime lastSeenAt;

    // Strict: "registrationId", "platform" and "provider" must have a text that is not blank
    // (kept trimmed), FormatError 'Notification response is missing "<key>".' otherwise;
    // "lastSeenAt" and "createdAt" must be ISO-8601 times, FormatError 'Notification response
    // has invalid "<key>".' otherwise. "enabled" is true only for the boolean true;
    // "createdAt" and an optional "disabledAt" are checked and not kept.
    static NotificationDeviceRegistration fromJson(const ValueMap &json);

    // {"registrationId", "userId", "platform", "provider", "enabled", "lastSeenAt" (UTC ISO text)}:
    // the form kept in secure storage.
    ValueMap toSecureJson(const QString &userId) const;

    bool operator==(const NotificationDeviceRegistration &) const = default;
};

} // namespace vevuvi
