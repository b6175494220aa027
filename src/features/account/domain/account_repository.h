/*
 * Defines the account operations that the presentation code calls without knowing where the data
 * comes from. Results arrive through QCoro tasks, and failures arrive as exceptions when a task is
 * awaited.
 */
#pragma once

#include "core/network/http_types.h"
#include "features/account/domain/account_avatar_results.h"
#include "features/account/domain/account_session.h"
#include "features/auth/data/auth_remote_data_source.h"
#include "features/auth/domain/otp_challenge.h"
#include "features/auth/domain/user.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace vevuvi {

// The account side of the signed-in user. Keeps nothing locally.
class AccountRepository {
public:
    // Share of the upload sent, 0.0 to 1.0.
    using UploadProgress = std::function<void(double)>;

    // Arguments are taken by value below, because a coroutine may still need them after the
    // caller's own variables are gone.
    virtual ~AccountRepository() = default;
    virtual QCoro::Task<User> getAccount() = 0;
    virtual QCoro::Task<AccountAuthMethods> getAuthMethods() = 0;
    // Gives back the account as read after the change, not an echo of the input.
    virtual QCoro::Task<User> completeProfile(ProfileInput profile) = 0;
    virtual QCoro::Task<User> updateProfile(ProfileInput profile) = 0;
    virtual QCoro::Task<std::optional<PendingEmailVerification>>
    linkPassword(std::optional<QString> email, QString password, std::optional<QString> username) = 0;
    // Takes no address: the implementation uses the one on the account and throws
    // NotFoundException when it is blank.
    virtual QCoro::Task<PendingEmailVerification> requestEmailVerification() = 0;
    virtual QCoro::Task<void> verifyEmail(QString challengeId, QString code) = 0;
    virtual QCoro::Task<OtpChallenge> requestPhoneLinkOtp(QString phone) = 0;
    virtual QCoro::Task<void> verifyPhoneLinkOtp(QString challengeId, QString code) = 0;
    virtual QCoro::Task<QList<AccountSession>> listSessions() = 0;
    virtual QCoro::Task<void> revokeSession(QString id) = 0;
    virtual QCoro::Task<void> logoutOtherSessions() = 0;
    // The bytes are not checked for being a picture; the avatar cubit does that before it shows
    // them.
    virtual QCoro::Task<QByteArray> getAvatarBytes() = 0;
    virtual QCoro::Task<AccountAvatarUploadResult> uploadAvatar(QByteArray bytes, QString fileName, QString contentType,
                                                                UploadProgress onProgress) = 0;
    // A result with avatarPresent still true means that the deletion did not take effect.
    virtual QCoro::Task<AccountAvatarDeleteResult> removeAvatar() = 0;
};

} // namespace vevuvi
