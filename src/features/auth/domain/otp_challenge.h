#pragma once

#include <QString>

#include <optional>

namespace vevuvi {

// A one-time code the server has sent. Held by shared pointer where identity matters.
struct OtpChallenge {
    QString challengeId;
    // Seconds until the code expires.
    qint64 expiresIn = 0;
    // Seconds until another code may be requested.
    qint64 resendAfter = 0;

    virtual ~OtpChallenge() = default;
};

// The code of an e-mail sign-up: the address and display name come from the caller.
struct PendingEmailVerification : OtpChallenge {
    QString email;
    std::optional<QString> displayName;
};

} // namespace vevuvi
