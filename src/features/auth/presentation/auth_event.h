/*
 * Gives the sign-in state machine its inputs: plain structs joined in one std::variant, so that
 * each travels by value through a single queue and the handler picks its branch by the type held.
 * Session news and countdown ticks take the same path as the user's actions. A new input needs
 * both its own struct and a place in the variant list.
 */
#pragma once

#include "features/auth/domain/auth_session.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

struct AuthStarted {};
// The session is optional, so a handler has to deal with its absence too.
struct AuthSessionChanged {
    std::optional<AuthSession> session;
};
struct AuthApplicationSignedOut {};
// A first request can leave isResend out; only a repeat has to set it.
struct AuthPhoneOtpRequested {
    QString phone;
    bool isResend = false;
};
struct AuthPhoneOtpVerifyRequested {
    QString challengeId;
    QString code;
};
struct AuthPhoneOtpCodeChanged {};
struct AuthPhoneOtpEditRequested {};
// Names the challenge the ticker was started for, so a late tick of an earlier code can be told
// apart.
struct AuthPhoneOtpCountdownTicked {
    QString challengeId;
};
struct AuthFieldChanged {
    QString field;
};
struct AuthGoogleSignInRequested {
    std::optional<QString> idToken;
};
struct AuthSignUpRequested {
    QString email;
    QString password;
    QString displayName;
};
struct AuthUsernameSignUpRequested {
    QString username;
    QString password;
    QString displayName;
};
struct AuthEmailVerificationRequested {
    QString challengeId;
    QString code;
    QString displayName;
};
// Repeats the sign-up data instead of naming a challenge, unlike the verification event.
struct AuthEmailVerificationResendRequested {
    QString email;
    QString password;
    QString displayName;
};
struct AuthPendingChallengeCleared {};
struct AuthSignOutRequested {};
// No screen sends these; the state machine ignores them.
struct AuthSignInRequested {
    QString email;
    QString password;
};
struct AuthUsernameSignInRequested {
    QString username;
    QString password;
};
struct AuthResetPasswordRequested {
    QString email;
};

using AuthEvent = std::variant<AuthStarted, AuthSessionChanged, AuthApplicationSignedOut, AuthPhoneOtpRequested,
                               AuthPhoneOtpVerifyRequested, AuthPhoneOtpCodeChanged, AuthPhoneOtpEditRequested,
                               AuthPhoneOtpCountdownTicked, AuthFieldChanged, AuthGoogleSignInRequested,
                               AuthSignUpRequested, AuthUsernameSignUpRequested, AuthEmailVerificationRequested,
                               AuthEmailVerificationResendRequested, AuthPendingChallengeCleared, AuthSignOutRequested,
                               AuthSignInRequested, AuthUsernameSignInRequested, AuthResetPasswordRequested>;

} // namespace vevuvi
