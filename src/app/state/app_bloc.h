#pragma once

#include "app/state/app_state.h"
#include "core/shared/broadcast.h"
#include "core/shared/state_machine.h"
#include "core/shared/watch_handle.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <chrono>
#include <memory>

namespace vevuvi {

class AuthRepository;
class BiometricLockService;
class ClockService;
class OnboardingRepository;
class TimerSource;

// Decides which screen family the application shows: it resolves the session, checks the
// account and the app lock, and runs unlock and sign-out. Every event is handled at once, even
// while an earlier handler still waits; a generation counter lets only the newest resolution
// emit. Hold it by std::shared_ptr.
class AppBloc : public Cubit<AppState> {
    Q_OBJECT

public:
    static constexpr Duration sessionLookupTimeout = std::chrono::seconds(8);
    static constexpr Duration onboardingLookupTimeout = std::chrono::seconds(8);
    static constexpr Duration lockCheckTimeout = std::chrono::seconds(5);
    static constexpr Duration unlockTimeout = std::chrono::seconds(120);
    static constexpr Duration signOutTimeout = std::chrono::seconds(12);

    // Qt timers when `timers` is null.
    AppBloc(std::shared_ptr<AuthRepository> auth, std::shared_ptr<BiometricLockService> lock,
            std::shared_ptr<ClockService> clock, std::shared_ptr<OnboardingRepository> onboarding,
            std::shared_ptr<TimerSource> timers = nullptr);
    ~AppBloc() override;

    // Handled from the next turn of the event loop. Dropped after close().
    void add(AppEvent event);

    static QString accountRestrictionMessage(const QString &accountStatusName);

protected:
    void onClose() override;

private:
    QCoro::Task<void> handle(AppEvent event);
    QCoro::Task<void> onStarted(bool resubscribe);
    QCoro::Task<void> onSessionChanged(AppAuthSessionChanged event);
    void onOnboardingChanged(const AppOnboardingProfileChanged &event);
    QCoro::Task<void> onLifecycleChanged(AppLifecycleState state);
    QCoro::Task<void> onUnlock();
    QCoro::Task<void> onSignOut();

    QCoro::Task<void> emitResolvedState(int generation, std::optional<OnboardingProfile> profile,
                                        std::optional<AuthSession> session,
                                        std::optional<AppLifecycleState> lifecycle = std::nullopt);
    void emitResolutionFailure(std::exception_ptr error);
    QCoro::Task<std::optional<OnboardingProfile>> loadOnboardingIfEligible(std::optional<AuthSession> session,
                                                                           int generation);
    void replaceOnboardingSubscription(std::optional<QString> userId, int generation);
    void subscribeToSessions();
    // After an unlock prompt that answered late: resolves again while still behind the lock
    // with the same session.
    QCoro::Task<void> resolveAfterLateUnlock(QString sessionId);

    int nextGeneration() { return ++_generation; }
    bool isCurrent(int generation) const { return generation == _generation && !isClosed(); }
    bool eligible(const std::optional<AuthSession> &session) const;
    void emitWith(AppState next) { emitState(std::move(next)); }

    std::shared_ptr<AuthRepository> _auth;
    std::shared_ptr<BiometricLockService> _lock;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<OnboardingRepository> _onboarding;
    std::shared_ptr<TimerSource> _timers;
    int _generation = 0;
    bool _signingOut = false;
    std::optional<QString> _believedSessionId;
    Subscription _sessionSubscription;
    bool _hasSessionSubscription = false;
    WatchHandle _onboardingSubscription;
    std::optional<QString> _onboardingUserId;
    // The last resolution read the user's onboarding profile (found or not); false after a
    // failed or timed-out read, which never sends anyone to onboarding.
    bool _onboardingKnown = false;
    // The users this machine held for profile completion: their account is new here, so a
    // missing onboarding profile means onboarding has not been done. Any other account without
    // one on this device finished its first run elsewhere and goes straight in.
    QSet<QString> _completingProfile;
};

} // namespace vevuvi
