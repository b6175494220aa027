/*
 * Carries out the account operations of the signed-in user by passing them to two remote sources,
 * one for account data and one for avatar pictures. Response models are turned into domain types
 * here, so callers see no wire models. The account id is taken from the stored token session,
 * which makes a readable session a precondition of getAccount() and of the methods built on it.
 * Nothing is cached and no exception is caught, so failures of the sources reach the caller.
 */
#include "features/account/data/account_repository_impl.h"

#include "core/errors/app_exception.h"
#include "core/security/token_manager.h"
#include "features/account/data/account_avatar_remote_data_source.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

// For example, 512 of 2048 bytes gives 0.25, and 2100 of 2048 is held at 1.0.
double uploadProgressOf(qint64 sent, qint64 total)
{
    // A zero or negative total would make the division meaningless.
    if (total <= 0)
        return 0.0;
    return std::clamp(double(sent) / double(total), 0.0, 1.0);
}

AccountRepositoryImpl::AccountRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> remote,
                                             std::shared_ptr<AccountAvatarRemoteDataSource> avatars,
                                             std::shared_ptr<TokenManager> tokens)
    : _remote(std::move(remote)), _avatars(std::move(avatars)), _tokens(std::move(tokens))
{
}

// Throws AuthenticationException when there is no session, no user id in it, or an id made only of
// blanks, so callers get a non-empty trimmed id.
QCoro::Task<QString> AccountRepositoryImpl::requireUserId()
{
    const std::optional<StoredTokenSession> session = co_await _tokens->readSession();
    const QString id = session && session->userId ? session->userId->trimmed() : QString();
    if (id.isEmpty())
        throw AuthenticationException(u"نشست معتبر حساب پیدا نشد."_s, u"authentication_required"_s);
    co_return id;
}

QCoro::Task<User> AccountRepositoryImpl::getAccount()
{
    // The id is read first, so without a session no account request is sent. The account model
    // then takes this id through toUser().
    const QString userId = co_await requireUserId();
    const AccountMeModel account = co_await _remote->getAccount();
    co_return account.toUser(userId);
}

QCoro::Task<AccountAuthMethods> AccountRepositoryImpl::getAuthMethods()
{
    const AuthMethodsModel methods = co_await _remote->getAuthMethods();
    co_return AccountAuthMethods{methods.linkedProviders};
}

// The profile is sent first and the account read again after it, so the returned user is the
// server's view. If the second request fails, the exception arrives although the profile was
// already accepted.
QCoro::Task<User> AccountRepositoryImpl::completeProfile(ProfileInput profile)
{
    co_await _remote->completeProfile(std::move(profile));
    co_return co_await getAccount();
}

QCoro::Task<User> AccountRepositoryImpl::updateProfile(ProfileInput profile)
{
    co_await _remote->updateProfile(std::move(profile));
    co_return co_await getAccount();
}

QCoro::Task<std::optional<PendingEmailVerification>>
AccountRepositoryImpl::linkPassword(std::optional<QString> email, QString password, std::optional<QString> username)
{
    co_return co_await _remote->linkPassword(std::move(email), std::move(password), std::move(username));
}

// Sends the code to the address on record, read fresh from the account, not to one given by the
// caller. A blank address ends in NotFoundException before a verification request is made.
QCoro::Task<PendingEmailVerification> AccountRepositoryImpl::requestEmailVerification()
{
    const User user = co_await getAccount();
    const QString email = user.email.trimmed();
    if (email.isEmpty())
        throw NotFoundException(u"این حساب ایمیل ثبت‌شده ندارد."_s,
                                u"account_email_missing"_s);
    co_return co_await _remote->requestAccountEmailVerification(email);
}

QCoro::Task<void> AccountRepositoryImpl::verifyEmail(QString challengeId, QString code)
{
    co_await _remote->verifyAccountEmail(std::move(challengeId), std::move(code));
}

QCoro::Task<OtpChallenge> AccountRepositoryImpl::requestPhoneLinkOtp(QString phone)
{
    co_return co_await _remote->requestPhoneLinkOtp(std::move(phone));
}

QCoro::Task<void> AccountRepositoryImpl::verifyPhoneLinkOtp(QString challengeId, QString code)
{
    co_await _remote->verifyPhoneLinkOtp(std::move(challengeId), std::move(code));
}

QCoro::Task<QList<AccountSession>> AccountRepositoryImpl::listSessions()
{
    const QList<AccountSessionModel> models = co_await _remote->listSessions();
    QList<AccountSession> sessions;
    sessions.reserve(models.size());
    // The braces fill AccountSession by position, so this order must follow its fields: sessionKey
    // becomes id, and lastUsedAt comes last.
    for (const AccountSessionModel &model : models)
        sessions.append({model.sessionKey, model.isCurrent, model.deviceName, model.devicePlatform, model.createdAt,
                         model.lastUsedAt});
    co_return sessions;
}

QCoro::Task<void> AccountRepositoryImpl::revokeSession(QString id)
{
    co_await _remote->revokeSession(std::move(id));
}

QCoro::Task<void> AccountRepositoryImpl::logoutOtherSessions()
{
    co_await _remote->logoutOtherSessions();
}

QCoro::Task<QByteArray> AccountRepositoryImpl::getAvatarBytes()
{
    co_return co_await _avatars->getAvatarBytes();
}

QCoro::Task<AccountAvatarUploadResult>
AccountRepositoryImpl::uploadAvatar(QByteArray bytes, QString fileName, QString contentType, UploadProgress onProgress)
{
    // Stays empty when the caller wants no progress. Otherwise it turns byte counts into the 0 to
    // 1 share that onProgress expects.
    SendProgress progress;
    if (onProgress)
        progress = [onProgress](qint64 sent, qint64 total) { onProgress(uploadProgressOf(sent, total)); };
    auto request = _avatars->uploadAvatar(std::move(bytes), std::move(fileName), std::move(contentType), progress);
    const AccountAvatarUploadResponseModel model = co_await request;
    co_return model.toEntity();
}

QCoro::Task<AccountAvatarDeleteResult> AccountRepositoryImpl::removeAvatar()
{
    const AccountAvatarDeleteResponseModel model = co_await _avatars->removeAvatar();
    co_return model.toEntity();
}

} // namespace vevuvi
