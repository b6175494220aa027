#pragma once

#include "features/auth/data/auth_api_models.h"
#include "features/auth/domain/auth_repository.h"

#include <functional>
#include <memory>

namespace vevuvi {

class AuthRemoteDataSource;
class AuthSessionStore;
class ClockService;
class GoogleIdentityProvider;
class SessionRefreshCoordinator;
class SessionScopeSwitcher;
class SignOutNotificationCleanup;
class TimerSource;
class TokenManager;

// Given the cached session and the stored user id: until when this device may keep the session
// without the server, or none.
using OfflineSessionVerifier = std::function<QCoro::Task<std::optional<DateTime>>(AuthSession session, QString userId)>;

struct AuthRepositoryDependencies {
    std::shared_ptr<AuthRemoteDataSource> remote;
    std::shared_ptr<AuthSessionStore> store;
    std::shared_ptr<TokenManager> tokens;
    std::shared_ptr<SessionRefreshCoordinator> refresher;
    std::shared_ptr<ClockService> clock;
    std::shared_ptr<SessionScopeSwitcher> scopes;
    std::shared_ptr<SignOutNotificationCleanup> notifications;
    std::shared_ptr<GoogleIdentityProvider> google;
    std::shared_ptr<TimerSource> timers;
    OfflineSessionVerifier offlineVerifier;
};

// Sign-up, sign-in, the current session and sign-out. Overlapping operations are ordered by a
// session epoch: sign-out, invalidation and the provisional fall-back raise it, and an
// operation that finds it changed stops with "session_operation_superseded".
class AuthRepositoryImpl final : public AuthRepository, public std::enable_shared_from_this<AuthRepositoryImpl> {
public:
    static constexpr Duration restoreLimit = std::chrono::seconds(7);
    static constexpr Duration signInLoadLimit = std::chrono::seconds(12);
    static constexpr Duration bestEffortLimit = std::chrono::seconds(2);

    explicit AuthRepositoryImpl(AuthRepositoryDependencies dependencies);
    ~AuthRepositoryImpl() override;

    QCoro::Task<PendingEmailVerification> signUp(QString displayName, QString email, QString password) override;
    QCoro::Task<PendingEmailVerification> resendEmailVerification(QString displayName, QString email,
                                                                  QString password) override;
    QCoro::Task<AuthSession> verifyEmailRegistration(QString challengeId, QString code) override;
    QCoro::Task<AuthSession> signUpWithUsername(QString username, QString password) override;
    QCoro::Task<OtpChallenge> requestPhoneOtp(QString phone) override;
    QCoro::Task<AuthSession> verifyPhoneOtp(QString challengeId, QString code) override;
    QCoro::Task<void> savePendingPhoneOtp(PendingPhoneOtp otp) override;
    QCoro::Task<std::optional<PendingPhoneOtp>> getPendingPhoneOtp() override;
    QCoro::Task<void> clearPendingPhoneOtp() override;
    QCoro::Task<AuthSession> signInWithGoogle() override;
    QCoro::Task<AuthSession> signInWithGoogleIdToken(QString idToken) override;
    QCoro::Task<std::optional<AuthSession>> getCurrentSession() override;
    QCoro::Task<std::optional<User>> getCurrentUser() override;
    QCoro::Task<std::optional<AuthSession>> refreshCurrentSession() override;
    Subscription watchSession(SessionListener listener) override;
    QCoro::Task<void> signOut() override;
    QCoro::Task<void> signOutAll() override;

    quint64 sessionEpoch() const noexcept { return _epoch; }

private:
    struct Invalidation {
        bool clearPendingPhoneOtp = false;
        bool invalidateNotifications = true;
        bool supersedeOperations = true;
    };

    void checkEpoch(quint64 epoch) const;
    QCoro::Task<void> storeTokenBundle(TokenBundleModel bundle, quint64 epoch);
    QCoro::Task<AuthSession> loadRemoteSession(quint64 epoch, AuthProvider provider, std::optional<AuthSession> cached);
    QCoro::Task<AuthSession> loadRemoteSessionWithRetry(quint64 epoch, AuthProvider provider);
    QCoro::Task<AuthSession> acceptTokenBundle(TokenBundleModel bundle, AuthProvider provider, quint64 epoch);
    QCoro::Task<AuthSession> storeProvisionalSession(TokenBundleModel bundle, AuthProvider provider, quint64 epoch);
    QCoro::Task<std::optional<AuthSession>> offlineRestore(std::optional<QString> userId, quint64 epoch,
                                                           std::optional<AuthSession> cached);
    QCoro::Task<AuthSession> refreshAndLoad(quint64 epoch, AuthProvider provider, std::optional<AuthSession> cached);
    // Renews a restored session without holding up the restore; a refused one is invalidated.
    QCoro::Task<void> refreshInBackground(quint64 epoch, AuthSession cached);
    QCoro::Task<void> invalidateSession(Invalidation how);
    QCoro::Task<void> settleSignedOut();
    // The token store holds no session any more (the refresh found the session over); false
    // when it cannot be read.
    QCoro::Task<bool> tokensDropped();
    QCoro::Task<std::optional<AuthSession>> fallBackToCached(quint64 epoch, std::optional<QString> userId,
                                                             AuthSession cached);
    QCoro::Task<AuthSession> signInWithGoogleIdTokenUnder(QString idToken, quint64 epoch);
    QCoro::Task<void> signOutWith(bool everywhere);
    // Waits at most 2 s for the step and swallows its errors.
    QCoro::Task<void> bestEffort(QCoro::Task<void> step);
    // Keeps the repository alive as long as the task runs (a task may outlive its awaiter).
    template <typename T>
    static QCoro::Task<T> held(std::shared_ptr<AuthRepositoryImpl> self, QCoro::Task<T> task);
    std::shared_ptr<AuthRepositoryImpl> self() { return shared_from_this(); }

    AuthRepositoryDependencies _d;
    quint64 _epoch = 0;
};

} // namespace vevuvi
