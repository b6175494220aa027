/*
 * Derives what the sign-in screens may offer from the single pending challenge, and builds the
 * next state from a patch. The dynamic type of the challenge decides its kind, and the phone
 * predicates all rest on that test. copyWith changes a copy in two passes, given values first and
 * clear flags after, and leaves the current state as it was.
 */
#include "features/auth/presentation/auth_state.h"

namespace vevuvi {

bool AuthState::hasEmailVerification() const
{
    return pendingChallenge && dynamic_cast<const PendingEmailVerification *>(pendingChallenge.get()) != nullptr;
}

bool AuthState::hasPhoneChallenge() const
{
    // A challenge of any type other than the email one counts as a phone challenge, so a further
    // subclass would land here too.
    return pendingChallenge && !hasEmailVerification();
}

bool AuthState::isPhoneOtpExpired() const
{
    // Without a phone challenge the answer is false, although the seconds are 0.
    return hasPhoneChallenge() && phoneOtpExpiresInSeconds <= 0;
}

bool AuthState::canVerifyPhoneOtp() const
{
    // An unknown number of attempts does not block verifying; a known 0 does.
    return hasPhoneChallenge() && !isPhoneOtpExpired() && (!phoneOtpAttemptsRemaining || *phoneOtpAttemptsRemaining > 0)
           && status != AuthStatus::submitting;
}

bool AuthState::canResendPhoneOtp() const
{
    return hasPhoneChallenge() && phoneOtpResendInSeconds <= 0 && status != AuthStatus::submitting;
}

AuthState AuthState::copyWith(const AuthStatePatch &patch) const
{
    AuthState next = *this;
    if (patch.status)
        next.status = *patch.status;
    if (patch.session)
        next.session = patch.session;
    if (patch.pendingChallenge)
        next.pendingChallenge = patch.pendingChallenge;
    if (patch.pendingPhone)
        next.pendingPhone = patch.pendingPhone;
    if (patch.phoneOtpExpiresInSeconds)
        next.phoneOtpExpiresInSeconds = *patch.phoneOtpExpiresInSeconds;
    if (patch.phoneOtpResendInSeconds)
        next.phoneOtpResendInSeconds = *patch.phoneOtpResendInSeconds;
    if (patch.phoneOtpAttemptsRemaining)
        next.phoneOtpAttemptsRemaining = patch.phoneOtpAttemptsRemaining;
    if (patch.googleSignInInProgress)
        next.googleSignInInProgress = *patch.googleSignInInProgress;
    if (patch.failure)
        next.failure = patch.failure;
    if (patch.fieldErrors)
        next.fieldErrors = *patch.fieldErrors;
    if (patch.message)
        next.message = patch.message;
    if (patch.clearSession)
        next.session.reset();
    if (patch.clearFailure)
        next.failure.reset();
    if (patch.clearMessage)
        next.message.reset();
    if (patch.clearPendingChallenge)
        next.pendingChallenge.reset();
    // clearPhoneOtpState alone keeps the challenge, which then reads as expired because its
    // seconds are 0.
    if (patch.clearPendingChallenge || patch.clearPhoneOtpState) {
        next.pendingPhone.reset();
        next.phoneOtpExpiresInSeconds = 0;
        next.phoneOtpResendInSeconds = 0;
        next.phoneOtpAttemptsRemaining.reset();
    }
    return next;
}

} // namespace vevuvi
