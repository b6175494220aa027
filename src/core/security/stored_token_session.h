#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QString>

#include <optional>

namespace vevuvi {

// The signed-in account's token pair with the ends of both tokens. A value; never printed
// or logged (it holds the tokens).
struct StoredTokenSession {
    QString accessToken;
    QString refreshToken;
    // UTC.
    DateTime accessExpiresAt;
    DateTime refreshExpiresAt;
    QString tokenType = QStringLiteral("bearer");
    // Once known.
    std::optional<QString> userId;

    // The access token ends at or before `now`.
    bool isAccessExpired(const DateTime &now) const;
    // The refresh token ends at or before `now` plus the skew.
    bool isRefreshExpired(const DateTime &now, Duration clockSkew = Duration::zero()) const;
    // The access token ends within the next 120 s (or already has).
    bool shouldRefreshAccess(const DateTime &now) const;

    // The stored form: "accessToken", "refreshToken", "accessExpiresAt", "refreshExpiresAt"
    // (ISO-8601 UTC), "tokenType", then "userId" only when present and not blank.
    ValueMap toJson() const;
    // None unless both tokens are present and not blank and both times parse; the times are
    // taken to UTC, a missing "tokenType" reads as "bearer", a missing "userId" as none.
    static std::optional<StoredTokenSession> fromJson(const ValueMap &json);

    bool operator==(const StoredTokenSession &other) const = default;
};

} // namespace vevuvi
