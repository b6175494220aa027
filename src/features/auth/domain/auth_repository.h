/*
 * Sets the contract for signing up, signing in, and reading, watching and ending the session.
 * E-mail sign-up and phone sign-in take two steps: signUp or requestPhoneOtp starts a challenge,
 * and the matching verify call turns its id and the user's code into an AuthSession. Operations
 * are awaited, except watchSession, which returns a Subscription at once.
 */
#pragma once

#include "core/shared/broadcast.h"
#include "features/auth/domain/auth_session.h"
#include "features/auth/domain/otp_challenge.h"
#include "features/auth/domain/pending_phone_otp.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace vevuvi {

// The only way to the signed-in state.
class AuthRepository {
public:
    using SessionListener = std::function<void(const std::optional<AuthSession> &)>;

    // Virtual so that deleting an implementation through this base runs its own destructor.
    virtual ~AuthRepository() = default;
    virtual QCoro::Task<PendingEmailVerification> signUp(QString displayName, QString email, QString password) = 0;
    virtual QCoro::Task<PendingEmailVerification> resendEmailVerification(QString displayName, QString email,
                                                                          QString password) = 0;
    virtual QCoro::Task<AuthSession> verifyEmailRegistration(QString challengeId, QString code) = 0;
    // The username comes before the password here, the reverse of the remote data source's
    // registerUsername.
    virtual QCoro::Task<AuthSession> signUpWithUsername(QString username, QString password) = 0;
    virtual QCoro::Task<OtpChallenge> requestPhoneOtp(QString phone) = 0;
    virtual QCoro::Task<AuthSession> verifyPhoneOtp(QString challengeId, QString code) = 0;
    virtual QCoro::Task<void> savePendingPhoneOtp(PendingPhoneOtp otp) = 0;
    virtual QCoro::Task<std::optional<PendingPhoneOtp>> getPendingPhoneOtp() = 0;
    virtual QCoro::Task<void> clearPendingPhoneOtp() = 0;
    virtual QCoro::Task<AuthSession> signInWithGoogle() = 0;
    virtual QCoro::Task<AuthSession> signInWithGoogleIdToken(QString idToken) = 0;
    // This call and the next two may yield no value, so callers have to check before using the
    // result.
    virtual QCoro::Task<std::optional<AuthSession>> getCurrentSession() = 0;
    virtual QCoro::Task<std::optional<User>> getCurrentUser() = 0;
    virtual QCoro::Task<std::optional<AuthSession>> refreshCurrentSession() = 0;
    // Every stored session and every sign-out (none), as the session store announces them.
    [[nodiscard]] virtual Subscription watchSession(SessionListener listener) = 0;
    virtual QCoro::Task<void> signOut() = 0;
    virtual QCoro::Task<void> signOutAll() = 0;
};

} // namespace vevuvi
