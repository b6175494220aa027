/*
 * Declares the account repository that works over remote sources and the stored token session. The
 * public methods mirror the domain interface, while the private id lookup serves those that need
 * the signed-in user.
 */
#pragma once

#include "features/account/domain/account_repository.h"

#include <memory>

namespace vevuvi {

// Names are enough here, because shared_ptr members accept incomplete types. The .cpp includes the
// full definitions before it calls into them.
class AccountAvatarRemoteDataSource;
class AuthRemoteDataSource;
class TokenManager;

// The sent share of an upload: sent ÷ total clamped to 0..1, 0 when the total is unknown.
double uploadProgressOf(qint64 sent, qint64 total);

// Holds no account data of its own, so two calls in a row may give different answers when the
// server changed in between.
class AccountRepositoryImpl final : public AccountRepository {
public:
    AccountRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> remote,
                          std::shared_ptr<AccountAvatarRemoteDataSource> avatars, std::shared_ptr<TokenManager> tokens);

    QCoro::Task<User> getAccount() override;
    QCoro::Task<AccountAuthMethods> getAuthMethods() override;
    QCoro::Task<User> completeProfile(ProfileInput profile) override;
    QCoro::Task<User> updateProfile(ProfileInput profile) override;
    QCoro::Task<std::optional<PendingEmailVerification>> linkPassword(std::optional<QString> email, QString password,
                                                                      std::optional<QString> username) override;
    QCoro::Task<PendingEmailVerification> requestEmailVerification() override;
    QCoro::Task<void> verifyEmail(QString challengeId, QString code) override;
    QCoro::Task<OtpChallenge> requestPhoneLinkOtp(QString phone) override;
    QCoro::Task<void> verifyPhoneLinkOtp(QString challengeId, QString code) override;
    QCoro::Task<QList<AccountSession>> listSessions() override;
    QCoro::Task<void> revokeSession(QString id) override;
    QCoro::Task<void> logoutOtherSessions() override;
    QCoro::Task<QByteArray> getAvatarBytes() override;
    // An empty onProgress is allowed and switches progress reports off.
    QCoro::Task<AccountAvatarUploadResult> uploadAvatar(QByteArray bytes, QString fileName, QString contentType,
                                                        UploadProgress onProgress) override;
    QCoro::Task<AccountAvatarDeleteResult> removeAvatar() override;

private:
    // The trimmed id of the stored session; throws AuthenticationException instead of returning an
    // empty one.
    QCoro::Task<QString> requireUserId();

    // All three are shared with other owners and are used without a null check, so each must be
    // set.
    std::shared_ptr<AuthRemoteDataSource> _remote;
    std::shared_ptr<AccountAvatarRemoteDataSource> _avatars;
    std::shared_ptr<TokenManager> _tokens;
};

} // namespace vevuvi
