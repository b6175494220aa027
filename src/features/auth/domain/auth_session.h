#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"
#include "features/auth/domain/auth_enums.h"
#include "features/auth/domain/user.h"

#include <QString>

#include <optional>

namespace vevuvi {

// The session of the signed-in user on this device. No value equality.
struct AuthSession {
    // The server's session key, or "bootstrap:<provider>:<user id>" for a provisional one.
    QString id;
    User user;
    DateTime createdAt;
    DateTime expiresAt;
    AuthProvider provider = AuthProvider::unknown;
    bool isCurrent = true;
    std::optional<QString> deviceName;
    std::optional<QString> devicePlatform;
    // A later end granted for offline use; never stored.
    std::optional<DateTime> localRouteExtendedUntil;

    // The extension when it is later than expiresAt, else expiresAt.
    DateTime localRouteExpiresAt() const;
    // The end is not after `time`.
    bool isExpiredAt(const DateTime &time) const;
    // A copy with this extension (none clears it).
    AuthSession withLocalRouteExtendedUntil(std::optional<DateTime> until) const;

    // Without the extension.
    ValueMap toJson() const;
    static std::optional<AuthSession> fromJson(const ValueMap &json);
};

} // namespace vevuvi
