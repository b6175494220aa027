#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"
#include "features/auth/domain/otp_challenge.h"

#include <QString>

namespace vevuvi {

// The phone challenge that waits for its code; survives restarts.
struct PendingPhoneOtp {
    static constexpr int maxAttempts = 5;

    QString phone;
    QString challengeId;
    // UTC.
    DateTime expiresAt;
    DateTime resendAvailableAt;
    int attemptsRemaining = maxAttempts;

    bool isExpiredAt(const DateTime &time) const { return !expiresAt.isAfter(time); }
    // Whole seconds left, rounded up; 0 once passed.
    qint64 expiresInSecondsAt(const DateTime &time) const { return secondsUntil(expiresAt, time); }
    qint64 resendInSecondsAt(const DateTime &time) const { return secondsUntil(resendAvailableAt, time); }
    OtpChallenge toChallengeAt(const DateTime &time) const;

    // "phone", "challengeId", "expiresAt", "resendAvailableAt" (UTC ISO), "attemptsRemaining".
    ValueMap toMap() const;

    // Whole seconds from `time` to `target`, rounded up; 0 when not later.
    static qint64 secondsUntil(const DateTime &target, const DateTime &time);
};

} // namespace vevuvi
