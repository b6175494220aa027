/*
 * The interface between the repository and the server's account endpoints, with each request as a
 * coroutine. Calls that begin a verification return a challenge, whose id goes back with the
 * user's code in the matching verify call. Sign-in calls return tokens but store nothing; saving
 * them and loading the session is the repository's work.
 */
#pragma once

#include "core/datetime/date_time.h"
#include "features/auth/data/auth_api_models.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// The profile fields of a completion or an update; only the display name is required.
struct ProfileInput {
    // An empty optional means the caller supplied no value for that field.
    std::optional<DateTime> birthDate;
    QString displayName;
    std::optional<QString> firstName;
    // "female", "male" or "prefer_not_to_say".
    std::optional<QString> gender;
    std::optional<QString> lastName;
};

// The server's authentication and account endpoints.
class AuthRemoteDataSource {
public:
    virtual ~AuthRemoteDataSource() = default;

    // Arguments are taken by value here and below, so a coroutine that suspends holds its own
    // copies and does not depend on the caller's strings.
    virtual QCoro::Task<PendingEmailVerification> registerEmail(std::optional<QString> displayName, QString email,
                                                                QString password) = 0;
    virtual QCoro::Task<PendingEmailVerification> resendEmailVerification(std::optional<QString> displayName,
                                                                          QString email, QString password) = 0;
    virtual QCoro::Task<TokenBundleModel> verifyRegistrationEmail(QString challengeId, QString code) = 0;
    virtual QCoro::Task<TokenBundleModel> registerUsername(QString password, QString username) = 0;
    virtual QCoro::Task<OtpChallenge> requestPhoneOtp(QString phone) = 0;
    // Returns the whole answer and not a bundle, since a refused code is also an answer; the
    // caller turns it into tokens with requireTokenBundle.
    virtual QCoro::Task<PhoneOtpVerifyResponseModel> verifyPhoneOtp(QString challengeId, QString code) = 0;
    virtual QCoro::Task<GoogleLoginResponseModel> loginGoogle(QString idToken) = 0;
    // Followed by getAccount when a session is loaded, because the account answer has no user id
    // of its own.
    virtual QCoro::Task<SessionStatusModel> sessionStatus() = 0;
    virtual QCoro::Task<AccountMeModel> getAccount() = 0;
    // The repository calls this before it clears the local tokens, and goes on signing out when it
    // fails or takes too long.
    virtual QCoro::Task<void> logout() = 0;
    virtual QCoro::Task<void> logoutAll() = 0;
    virtual QCoro::Task<void> logoutOtherSessions() = 0;
    virtual QCoro::Task<QList<AccountSessionModel>> listSessions() = 0;
    virtual QCoro::Task<void> revokeSession(QString sessionKey) = 0;
    virtual QCoro::Task<AuthMethodsModel> getAuthMethods() = 0;
    // The result may be empty even on success, so test it before using the challenge.
    virtual QCoro::Task<std::optional<PendingEmailVerification>>
    linkPassword(std::optional<QString> email, QString password, std::optional<QString> username) = 0;
    virtual QCoro::Task<OtpChallenge> requestPhoneLinkOtp(QString phone) = 0;
    virtual QCoro::Task<void> verifyPhoneLinkOtp(QString challengeId, QString code) = 0;
    virtual QCoro::Task<PendingEmailVerification> requestAccountEmailVerification(QString email) = 0;
    virtual QCoro::Task<void> verifyAccountEmail(QString challengeId, QString code) = 0;
    virtual QCoro::Task<ProfileModel> completeProfile(ProfileInput profile) = 0;
    virtual QCoro::Task<ProfileModel> updateProfile(ProfileInput profile) = 0;
    // Cancels the session and account loads now running.
    virtual void cancelSessionHydrationRequests() = 0;
};

} // namespace vevuvi
