/*
 * Replaces the account and auth repositories in the presentation tests, so that these run without
 * network or storage. A call that the account screens use appends a line of text to calls and then
 * answers from public fields that a test sets beforehand. Tests compare that list with expected
 * text, so its wording and order are part of the contract. The two fakes keep separate lists, so
 * the order between an account call and an auth call cannot be read from them. Both take their
 * person from accountUser.
 */
#pragma once

#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "core/shared/shared_future.h"
#include "features/account/domain/account_repository.h"
#include "features/auth/domain/auth_repository.h"

#include <QStringList>

#include <deque>
#include <exception>

namespace vevuvi::testing {

// Leaves the first name, last name and profileCompleted at the defaults of User. The profile
// completion tests count on that default being an unfinished profile and set the flag themselves
// when they need a finished one.
inline User accountUser(const QString &id = QStringLiteral("user-1"))
{
    User user;
    user.id = id;
    user.email = QStringLiteral("sara@example.test");
    user.displayName = QStringLiteral("سارا");
    user.createdAt = DateTime::utc(2024, 1, 1);
    return user;
}

// Records every call; answers with the fields below; a set error is thrown by the next matching call.
class FakeAccountRepository final : public AccountRepository {
public:
    // Arguments follow the method name after a space, as in "revokeSession there". The list grows
    // until a test clears it.
    QStringList calls;
    // Answers getAccount and both profile calls. A submitted profile is not merged into it, so a
    // test finds the sent values in lastProfile instead.
    User user = accountUser();
    QList<AccountSession> sessions;
    // Empty means the password is linked at once; a value means an email check is still open.
    std::optional<PendingEmailVerification> linkAnswer;
    // Read by getAccount alone. It stays set after the throw, so later loads fail too until a test
    // assigns nullptr.
    std::exception_ptr accountError;
    // Separate from accountError, so that a load can get its user and then fail halfway.
    std::exception_ptr methodsError;
    std::optional<ProfileInput> lastProfile;

    QCoro::Task<User> getAccount() override
    {
        calls.append(QStringLiteral("getAccount"));
        // The call is already recorded here. The exception is kept in the task and comes out where
        // the caller awaits it, like a failed request.
        if (accountError)
            std::rethrow_exception(accountError);
        User copy = user; // a copy: co_return of a member may move out of it
        co_return copy;
    }
    QCoro::Task<AccountAuthMethods> getAuthMethods() override
    {
        calls.append(QStringLiteral("getAuthMethods"));
        if (methodsError)
            std::rethrow_exception(methodsError);
        co_return AccountAuthMethods{{LinkedAuthProvider::password}};
    }
    QCoro::Task<User> completeProfile(ProfileInput profile) override
    {
        calls.append(QStringLiteral("completeProfile"));
        lastProfile = profile;
        User copy = user; // a copy: co_return of a member may move out of it
        co_return copy;
    }
    QCoro::Task<User> updateProfile(ProfileInput profile) override
    {
        calls.append(QStringLiteral("updateProfile"));
        lastProfile = profile;
        User copy = user; // a copy: co_return of a member may move out of it
        co_return copy;
    }
    // The password parameter has no name and stays out of the recorded text. An absent value is
    // written as a dash, so a call with neither email nor username is recorded as "linkPassword -
    // -".
    QCoro::Task<std::optional<PendingEmailVerification>> linkPassword(std::optional<QString> email, QString,
                                                                      std::optional<QString> username) override
    {
        // Both values go through one arg call, which fills the markers in a single pass, so a
        // percent sign in the email is not taken for a marker.
        calls.append(QStringLiteral("linkPassword %1 %2")
                         .arg(email.value_or(QStringLiteral("-")), username.value_or(QStringLiteral("-"))));
        std::optional<PendingEmailVerification> copy = linkAnswer; // a copy: co_return of a member may move out of it
        co_return copy;
    }
    QCoro::Task<PendingEmailVerification> requestEmailVerification() override
    {
        calls.append(QStringLiteral("requestEmailVerification"));
        PendingEmailVerification pending;
        pending.challengeId = QStringLiteral("email-1");
        pending.email = user.email;
        co_return pending;
    }
    QCoro::Task<void> verifyEmail(QString challengeId, QString code) override
    {
        calls.append(QStringLiteral("verifyEmail ") + challengeId + u' ' + code);
        co_return;
    }
    QCoro::Task<OtpChallenge> requestPhoneLinkOtp(QString phone) override
    {
        calls.append(QStringLiteral("requestPhoneLinkOtp ") + phone);
        OtpChallenge challenge;
        challenge.challengeId = QStringLiteral("phone-1");
        co_return challenge;
    }
    QCoro::Task<void> verifyPhoneLinkOtp(QString challengeId, QString code) override
    {
        calls.append(QStringLiteral("verifyPhoneLinkOtp ") + challengeId + u' ' + code);
        co_return;
    }
    QCoro::Task<QList<AccountSession>> listSessions() override
    {
        calls.append(QStringLiteral("listSessions"));
        QList<AccountSession> copy = sessions; // a copy: co_return of a member may move out of it
        co_return copy;
    }
    QCoro::Task<void> revokeSession(QString id) override
    {
        calls.append(QStringLiteral("revokeSession ") + id);
        co_return;
    }
    QCoro::Task<void> logoutOtherSessions() override
    {
        calls.append(QStringLiteral("logoutOtherSessions"));
        co_return;
    }
    // The avatar calls answer from these futures; a test may leave one open and settle it later.
    SharedFuture<QByteArray> avatarAnswer = settled(QByteArray());
    // Already settled by default, so tests that are not about avatars need not prepare an answer.
    SharedFuture<AccountAvatarUploadResult> uploadAnswer = settled(AccountAvatarUploadResult{});
    SharedFuture<AccountAvatarDeleteResult> removeAnswer = settled(AccountAvatarDeleteResult{});
    // The progress callback of the last upload.
    UploadProgress uploadProgress;

    template <typename T>
    static SharedFuture<T> settled(T value)
    {
        SharedFuture<T> future;
        future.complete(std::move(value));
        return future;
    }
    // Counterpart of settled for errors. The caller has to name T, since it cannot be deduced from
    // an exception_ptr.
    template <typename T>
    static SharedFuture<T> failed(std::exception_ptr error)
    {
        SharedFuture<T> future;
        future.completeWithError(std::move(error));
        return future;
    }

    QCoro::Task<QByteArray> getAvatarBytes() override
    {
        calls.append(QStringLiteral("getAvatarBytes"));
        // The local copy ties this call to the future that was set when it began, even if a test
        // assigns another one to the field while the call waits.
        SharedFuture<QByteArray> answer = avatarAnswer;
        co_return co_await answer;
    }
    QCoro::Task<AccountAvatarUploadResult> uploadAvatar(QByteArray bytes, QString fileName, QString contentType,
                                                        UploadProgress onProgress) override
    {
        // For example, a.png of type image/png with 3 bytes is recorded as "uploadAvatar a.png
        // image/png 3".
        calls.append(QStringLiteral("uploadAvatar %1 %2 %3").arg(fileName, contentType).arg(bytes.size()));
        // Kept before the wait below, so a test can report progress while the upload is still
        // open.
        uploadProgress = std::move(onProgress);
        SharedFuture<AccountAvatarUploadResult> answer = uploadAnswer;
        co_return co_await answer;
    }
    QCoro::Task<AccountAvatarDeleteResult> removeAvatar() override
    {
        calls.append(QStringLiteral("removeAvatar"));
        SharedFuture<AccountAvatarDeleteResult> answer = removeAnswer;
        co_return co_await answer;
    }
};

// Only what the account screens use: refreshes answered from a queue, and the sign-out of all devices.
class FakeAccountAuthRepository final : public AuthRepository {
public:
    QStringList calls;
    // Answers of refreshCurrentSession, front first; the last one repeats.
    std::deque<std::optional<AuthSession>> refreshes;

    // The expiry lies far beyond the 2024 dates used in the tests, so the completed flag is the
    // one thing that differs between two of these sessions.
    static AuthSession sessionWith(bool profileCompleted)
    {
        AuthSession session;
        session.id = QStringLiteral("session-1");
        session.user = accountUser();
        session.user.profileCompleted = profileCompleted;
        session.createdAt = DateTime::utc(2024, 3, 20);
        session.expiresAt = DateTime::utc(2099, 1, 1);
        return session;
    }

    // With {A, B} queued, the calls answer A, B, B and so on. An empty queue answers with no
    // session, and so does a single nullopt entry.
    QCoro::Task<std::optional<AuthSession>> refreshCurrentSession() override
    {
        calls.append(QStringLiteral("refreshCurrentSession"));
        if (refreshes.empty())
            co_return std::nullopt;
        std::optional<AuthSession> answer = refreshes.front();
        // The last entry is kept, because a handler may refresh more than once for one event.
        if (refreshes.size() > 1)
            refreshes.pop_front();
        co_return answer;
    }
    QCoro::Task<void> signOutAll() override
    {
        calls.append(QStringLiteral("signOutAll"));
        co_return;
    }

    // These bodies contain no co_return or co_await, so they are plain functions: the error is
    // thrown at the call itself and not when the task is awaited.
    QCoro::Task<PendingEmailVerification> signUp(QString, QString, QString) override { throw unused(); }
    QCoro::Task<PendingEmailVerification> resendEmailVerification(QString, QString, QString) override
    {
        throw unused();
    }
    QCoro::Task<AuthSession> verifyEmailRegistration(QString, QString) override { throw unused(); }
    QCoro::Task<AuthSession> signUpWithUsername(QString, QString) override { throw unused(); }
    QCoro::Task<OtpChallenge> requestPhoneOtp(QString) override { throw unused(); }
    QCoro::Task<AuthSession> verifyPhoneOtp(QString, QString) override { throw unused(); }
    QCoro::Task<void> savePendingPhoneOtp(PendingPhoneOtp) override { throw unused(); }
    QCoro::Task<std::optional<PendingPhoneOtp>> getPendingPhoneOtp() override { throw unused(); }
    QCoro::Task<void> clearPendingPhoneOtp() override { throw unused(); }
    QCoro::Task<AuthSession> signInWithGoogle() override { throw unused(); }
    QCoro::Task<AuthSession> signInWithGoogleIdToken(QString) override { throw unused(); }
    QCoro::Task<std::optional<AuthSession>> getCurrentSession() override { throw unused(); }
    QCoro::Task<std::optional<User>> getCurrentUser() override { throw unused(); }
    Subscription watchSession(SessionListener) override { throw unused(); }
    QCoro::Task<void> signOut() override { throw unused(); }

private:
    static StateError unused() { return StateError(QStringLiteral("not used by the account screens")); }
};

} // namespace vevuvi::testing
