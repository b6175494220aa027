/*
 * Answers the auth interface from memory so that the code above it can be tested without server or
 * storage. Most server steps note themselves in `calls` and then either run a hook set by the test
 * or return a fixed result for "user-1". The pending phone code is shared state: requesting or
 * saving sets it, reading drops it once expired, and clearing or a default verification removes
 * it. Session changes reach listeners when the test calls `announce`, not as a result of signing
 * in or out.
 */
#pragma once

#include "core/shared/clock_service.h"
#include "core/shared/shared_future.h"
#include "features/auth/domain/auth_repository.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace vevuvi::testing {

// A scripted repository for the state machine: a waiting code kept in memory, hooks for the
// server steps, and a session stream the test drives.
class FakeAuthRepository final : public AuthRepository {
public:
    explicit FakeAuthRepository(std::shared_ptr<ClockService> clock) : _clock(std::move(clock)) {}

    // A factory rather than a finished task, so each call gets a coroutine of its own.
    template <typename T>
    using Hook = std::function<QCoro::Task<T>()>;

    // Calls in order: "requestPhoneOtp <phone>", "verifyPhoneOtp <id> <code>", "getCurrentSession", …
    QStringList calls;
    std::optional<PendingPhoneOtp> stored;
    // Seconds from the moment the challenge is made; tests change them to get codes that expire or
    // can be re-sent sooner.
    qint64 challengeExpiresIn = 120;
    qint64 challengeResendAfter = 60;
    // Raised before use, giving "phone-1", "phone-2" and so on, so a re-sent code can be told from
    // the first.
    int challengeSerial = 0;
    // Holds requestPhoneOtp until completed.
    std::optional<SharedFuture<void>> requestGate;
    Hook<std::optional<AuthSession>> currentSession = [] { return none(); };
    // When set, it replaces the whole verification, and the pending code stays unless the hook
    // itself clears it.
    std::function<QCoro::Task<AuthSession>(QString, QString)> verify;
    // Has no default: set it before `signInWithGoogle` is called, since calling an empty
    // std::function throws std::bad_function_call.
    Hook<AuthSession> google;
    Hook<void> signOutHook;
    // Stays set after use, so sign-ups and re-sends keep failing until the test resets it.
    std::exception_ptr signUpFailure;

    static QCoro::Task<std::optional<AuthSession>> none() { co_return std::nullopt; }

    void announce(const std::optional<AuthSession> &session) { _changes.add(session); }

    QCoro::Task<PendingEmailVerification> signUp(QString displayName, QString email, QString) override
    {
        calls.append(QStringLiteral("signUp ") + email);
        // Thrown inside the coroutine, so the caller meets it when awaiting the task, after the
        // call has been noted.
        if (signUpFailure)
            std::rethrow_exception(signUpFailure);
        PendingEmailVerification pending;
        pending.challengeId = QStringLiteral("email-1");
        pending.expiresIn = 600;
        pending.email = email;
        pending.displayName = displayName;
        co_return pending;
    }
    QCoro::Task<PendingEmailVerification> resendEmailVerification(QString d, QString e, QString p) override
    {
        // Goes through `signUp`, so a re-send appears in `calls` as a second "signUp <email>" and
        // returns the same challenge id.
        co_return co_await signUp(d, e, p);
    }
    QCoro::Task<AuthSession> verifyEmailRegistration(QString challengeId, QString code) override
    {
        calls.append(QStringLiteral("verifyEmail ") + challengeId + u' ' + code);
        co_return sessionOf(QStringLiteral("user-1"));
    }
    QCoro::Task<AuthSession> signUpWithUsername(QString username, QString) override
    {
        calls.append(QStringLiteral("signUpWithUsername ") + username);
        co_return sessionOf(QStringLiteral("user-1"));
    }
    QCoro::Task<OtpChallenge> requestPhoneOtp(QString phone) override
    {
        calls.append(QStringLiteral("requestPhoneOtp ") + phone);
        // The call is noted before the wait and the challenge made after it. While the gate is
        // closed a test can see the request, `stored` is unchanged, and the lifetimes count from
        // the release.
        if (requestGate)
            co_await *requestGate;
        OtpChallenge challenge;
        challenge.challengeId = QStringLiteral("phone-%1").arg(++challengeSerial);
        challenge.expiresIn = challengeExpiresIn;
        challenge.resendAfter = challengeResendAfter;
        // One reading serves both ends: with the defaults a code made at T expires at T + 120 s
        // and can be re-sent from T + 60 s.
        const DateTime now = _clock->utcNow();
        stored = PendingPhoneOtp{phone, challenge.challengeId, now + std::chrono::seconds(challenge.expiresIn),
                                 now + std::chrono::seconds(challenge.resendAfter), 5};
        co_return challenge;
    }
    QCoro::Task<AuthSession> verifyPhoneOtp(QString challengeId, QString code) override
    {
        calls.append(QStringLiteral("verifyPhoneOtp ") + challengeId + u' ' + code);
        if (verify)
            co_return co_await verify(challengeId, code);
        stored.reset();
        co_return sessionOf(QStringLiteral("user-1"));
    }
    QCoro::Task<void> savePendingPhoneOtp(PendingPhoneOtp otp) override
    {
        stored = otp;
        co_return;
    }
    QCoro::Task<std::optional<PendingPhoneOtp>> getPendingPhoneOtp() override
    {
        // Expiry is noticed on reading and by the injected clock, so advancing that clock is
        // enough to make a code vanish.
        if (stored && stored->isExpiredAt(_clock->utcNow()))
            stored.reset();
        co_return stored;
    }
    QCoro::Task<void> clearPendingPhoneOtp() override
    {
        stored.reset();
        co_return;
    }
    QCoro::Task<AuthSession> signInWithGoogle() override
    {
        calls.append(QStringLiteral("signInWithGoogle"));
        co_return co_await google();
    }
    QCoro::Task<AuthSession> signInWithGoogleIdToken(QString idToken) override
    {
        calls.append(QStringLiteral("signInWithGoogleIdToken ") + idToken);
        co_return sessionOf(QStringLiteral("user-1"));
    }
    QCoro::Task<std::optional<AuthSession>> getCurrentSession() override
    {
        calls.append(QStringLiteral("getCurrentSession"));
        co_return co_await currentSession();
    }
    // This and the two other stubs that return at once, `refreshCurrentSession` and `signOutAll`,
    // leave no trace in `calls`.
    QCoro::Task<std::optional<User>> getCurrentUser() override { co_return std::nullopt; }
    QCoro::Task<std::optional<AuthSession>> refreshCurrentSession() override { co_return std::nullopt; }
    Subscription watchSession(SessionListener listener) override { return _changes.listen(std::move(listener)); }
    QCoro::Task<void> signOut() override
    {
        calls.append(QStringLiteral("signOut"));
        // Without a hook the sign-out succeeds at once; it neither clears the pending code nor
        // announces a change.
        if (signOutHook)
            co_await signOutHook();
    }
    QCoro::Task<void> signOutAll() override { co_return; }

    // The fixed dates make two sessions of one user alike, and the end in 2099 keeps them valid
    // under ordinary test clocks. User "user-1" gets the id "session-user-1".
    static AuthSession sessionOf(const QString &userId)
    {
        AuthSession session;
        session.id = QStringLiteral("session-") + userId;
        session.user.id = userId;
        session.user.createdAt = DateTime::utc(2024, 1, 1);
        session.createdAt = DateTime::utc(2024, 3, 20);
        session.expiresAt = DateTime::utc(2099, 1, 1);
        return session;
    }

private:
    std::shared_ptr<ClockService> _clock;
    // Sends in sync mode, so a test need not turn the event loop between an `announce` and its
    // effect.
    Broadcast<std::optional<AuthSession>> _changes{BroadcastDelivery::sync};
};

} // namespace vevuvi::testing
