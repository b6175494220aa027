#pragma once

#include "core/errors/failure.h"
#include "core/errors/field_errors.h"
#include "core/shared/enum_names.h"
#include "features/auth/domain/auth_session.h"
#include "features/auth/domain/otp_challenge.h"

#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

enum class AuthStatus {
    initial,
    checking,
    unauthenticated,
    submitting,
    authenticated,
    emailVerificationRequired,
    phoneOtpRequired,
    passwordReset,
    failure,
};

constexpr auto enumNameTable(AuthStatus)
{
    return enumNames(u"initial", u"checking", u"unauthenticated", u"submitting", u"authenticated",
                     u"emailVerificationRequired", u"phoneOtpRequired", u"passwordReset", u"failure");
}

struct AuthState;

// The fields of a copy: a field left out keeps its value; the clear flags win over given values.
struct AuthStatePatch {
    std::optional<AuthStatus> status;
    std::optional<AuthSession> session;
    std::shared_ptr<const OtpChallenge> pendingChallenge;
    std::optional<QString> pendingPhone;
    std::optional<int> phoneOtpExpiresInSeconds;
    std::optional<int> phoneOtpResendInSeconds;
    std::optional<int> phoneOtpAttemptsRemaining;
    std::optional<bool> googleSignInInProgress;
    std::optional<Failure> failure;
    std::optional<FieldErrors> fieldErrors;
    std::optional<QString> message;
    bool clearSession = false;
    // Implies clearPhoneOtpState.
    bool clearPendingChallenge = false;
    bool clearPhoneOtpState = false;
    bool clearFailure = false;
    bool clearMessage = false;
};

// What the sign-in screens draw. No value equality: every emitted state is new.
struct AuthState {
    AuthStatus status = AuthStatus::initial;
    std::optional<AuthSession> session;
    // A phone challenge, or a PendingEmailVerification; compared by identity.
    std::shared_ptr<const OtpChallenge> pendingChallenge;
    std::optional<QString> pendingPhone;
    int phoneOtpExpiresInSeconds = 0;
    int phoneOtpResendInSeconds = 0;
    std::optional<int> phoneOtpAttemptsRemaining;
    bool googleSignInInProgress = false;
    std::optional<Failure> failure;
    FieldErrors fieldErrors;
    std::optional<QString> message;

    bool hasPhoneChallenge() const;
    bool hasEmailVerification() const;
    bool isPhoneOtpExpired() const;
    bool canVerifyPhoneOtp() const;
    bool canResendPhoneOtp() const;

    AuthState copyWith(const AuthStatePatch &patch) const;
};

} // namespace vevuvi
