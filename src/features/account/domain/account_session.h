#pragma once

#include "core/datetime/date_time.h"
#include "features/auth/domain/auth_enums.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// One signed-in device of the account.
struct AccountSession {
    QString id;
    bool isCurrent = false;
    std::optional<QString> deviceName;
    std::optional<QString> devicePlatform;
    DateTime createdAt;
    std::optional<DateTime> lastUsedAt;

    // The device name, else the platform, else "دستگاه ناشناس".
    QString displayName() const;
};

// The sign-in methods linked to the account.
struct AccountAuthMethods {
    QList<LinkedAuthProvider> linkedProviders;
};

} // namespace vevuvi
