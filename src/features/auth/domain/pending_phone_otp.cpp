/*
 * Turns the stored deadlines of a phone code into seconds left, and the whole record into a map
 * for storage. Both countdowns go through secondsUntil.
 */
#include "features/auth/domain/pending_phone_otp.h"

#include "features/auth/domain/json_text.h"

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

qint64 PendingPhoneOtp::secondsUntil(const DateTime &target, const DateTime &time)
{
    const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(target - time).count();
    if (ms <= 0)
        return 0;
    // Adding 999 before the division rounds up: 1 ms gives 1, 1000 ms gives 1 and 1001 ms gives 2,
    // so 0 appears just when the deadline is reached.
    return (ms + 999) / 1000;
}

OtpChallenge PendingPhoneOtp::toChallengeAt(const DateTime &time) const
{
    OtpChallenge challenge;
    challenge.challengeId = challengeId;
    challenge.expiresIn = expiresInSecondsAt(time);
    challenge.resendAfter = resendInSecondsAt(time);
    return challenge;
}

ValueMap PendingPhoneOtp::toMap() const
{
    return ValueMap{{u"phone"_s, phone},
                    {u"challengeId"_s, challengeId},
                    {u"expiresAt"_s, auth_json::utcIso(expiresAt)},
                    {u"resendAvailableAt"_s, auth_json::utcIso(resendAvailableAt)},
                    {u"attemptsRemaining"_s, attemptsRemaining}};
}

} // namespace vevuvi
