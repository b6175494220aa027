/*
 * Declares the HTTP-backed implementation of AuthRemoteDataSource, along with the free functions
 * that build its profile bodies. Callers await the returned tasks; the object itself holds just
 * the shared client and the tokens of running hydration requests. sessionStatus and getAccount are
 * the calls tracked that way, and cancelSessionHydrationRequests acts on those alone, leaving
 * sign-in, profile and logout requests untouched.
 */
#pragma once

#include "features/auth/data/auth_remote_data_source.h"

#include <QLoggingCategory>

#include <memory>

namespace vevuvi {

// Only shared_ptrs to these two are held here, so their full definitions are needed just in the
// .cpp.
class ApiClient;
class CancelToken;

// Declared here so that code including this header can log to the same category.
Q_DECLARE_LOGGING_CATEGORY(lcVevuviGoogleAuth)

// The profile bodies: the completion sends only what is given, the update every key.
ValueMap profileCompletionPayload(const ProfileInput &profile);
ValueMap profileUpdatePayload(const ProfileInput &profile);
// "YYYY-MM-DD" of the local calendar day, the year padded to four digits.
QString dateOnlyText(const DateTime &date);

class VevuviAuthRemoteDataSource final : public AuthRemoteDataSource {
public:
    explicit VevuviAuthRemoteDataSource(std::shared_ptr<ApiClient> client);
    ~VevuviAuthRemoteDataSource() override;

    QCoro::Task<PendingEmailVerification> registerEmail(std::optional<QString> displayName, QString email,
                                                        QString password) override;
    QCoro::Task<PendingEmailVerification> resendEmailVerification(std::optional<QString> displayName, QString email,
                                                                  QString password) override;
    QCoro::Task<TokenBundleModel> verifyRegistrationEmail(QString challengeId, QString code) override;
    QCoro::Task<TokenBundleModel> registerUsername(QString password, QString username) override;
    QCoro::Task<OtpChallenge> requestPhoneOtp(QString phone) override;
    QCoro::Task<PhoneOtpVerifyResponseModel> verifyPhoneOtp(QString challengeId, QString code) override;
    QCoro::Task<GoogleLoginResponseModel> loginGoogle(QString idToken) override;
    QCoro::Task<SessionStatusModel> sessionStatus() override;
    QCoro::Task<AccountMeModel> getAccount() override;
    QCoro::Task<void> logout() override;
    QCoro::Task<void> logoutAll() override;
    QCoro::Task<void> logoutOtherSessions() override;
    QCoro::Task<QList<AccountSessionModel>> listSessions() override;
    QCoro::Task<void> revokeSession(QString sessionKey) override;
    QCoro::Task<AuthMethodsModel> getAuthMethods() override;
    QCoro::Task<std::optional<PendingEmailVerification>> linkPassword(std::optional<QString> email, QString password,
                                                                      std::optional<QString> username) override;
    QCoro::Task<OtpChallenge> requestPhoneLinkOtp(QString phone) override;
    QCoro::Task<void> verifyPhoneLinkOtp(QString challengeId, QString code) override;
    QCoro::Task<PendingEmailVerification> requestAccountEmailVerification(QString email) override;
    QCoro::Task<void> verifyAccountEmail(QString challengeId, QString code) override;
    QCoro::Task<ProfileModel> completeProfile(ProfileInput profile) override;
    QCoro::Task<ProfileModel> updateProfile(ProfileInput profile) override;
    // Only asks the requests to stop. Their tokens leave the list, and the count below drops, when
    // each request actually ends.
    void cancelSessionHydrationRequests() override;

    // Hydration requests running now.
    qsizetype runningHydrationRequests() const { return _hydration.size(); }

private:
    // The template's body is in the .cpp, so it can be instantiated only there.
    template <typename T>
    QCoro::Task<T> runSessionHydrationRequest(QString path, std::function<T(const Value &)> decode);
    QCoro::Task<void> postIgnoringBody(QString path, std::optional<Value> body);

    std::shared_ptr<ApiClient> _client;
    // One token per running hydration request, added before the request starts and removed once it
    // has succeeded, failed or been cancelled.
    QList<std::shared_ptr<CancelToken>> _hydration;
};

} // namespace vevuvi
