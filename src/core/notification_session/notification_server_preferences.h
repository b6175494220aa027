#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QMap>
#include <QString>

#include <optional>

namespace vevuvi {

// The notification settings the server keeps for the user.
struct NotificationServerPreferences {
    bool pushEnabled = false;
    std::optional<QString> timezone;
    bool quietHoursEnabled = false;
    std::optional<QString> quietStartLocal;
    std::optional<QString> quietEndLocal;
    QMap<QString, bool> categories;
    // UTC.
    DateTime updatedAt;

    // Lenient: flags are true only for the boolean true, texts are their text form or none,
    // "categories" gives an entry per key when it is an object (else none), and a missing or
    // unreadable "updatedAt" is 1970-01-01T00:00:00Z.
    static NotificationServerPreferences fromJson(const ValueMap &json);

    bool operator==(const NotificationServerPreferences &) const = default;
};

} // namespace vevuvi
