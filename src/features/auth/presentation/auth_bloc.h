#pragma once

#include "core/shared/broadcast.h"
#include "core/shared/state_machine.h"
#include "core/shared/timer_source.h"
#include "features/auth/domain/pending_phone_otp.h"
#include "features/auth/presentation/auth_event.h"
#include "features/auth/presentation/auth_state.h"

#include <memory>
#include <optional>

namespace vevuvi {

class AuthRepository;
class ClockService;
class ResetPassword;
class SignIn;
class SignInWithGoogle;
class SignOut;
class SignUp;

struct AuthBlocDependencies {
    std::shared_ptr<AuthRepository> authRepository;
    std::shared_ptr<SignIn> signIn;
    std::shared_ptr<SignUp> signUp;
    std::shared_ptr<SignOut> signOut;
    std::shared_ptr<SignInWithGoogle> signInWithGoogle;
    std::shared_ptr<ResetPassword> resetPassword;
    std::shared_ptr<ClockService> clock;
    std::shared_ptr<TimerSource> timers;
};

// "+98" and the ten digits of an Iranian mobile number, from what the user typed; none otherwise.
std::optional<QString> normalizeIranianPhone(const QString &input);

// The sign-in state machine. Each event is handled as soon as it is taken from the queue, also
// while earlier handlers still wait on the server; in-flight flags and a generation counter
// keep the flows apart. Must be owned by a std::shared_ptr.
class AuthBloc final : public Bloc<AuthState, AuthEvent> {
public:
    explicit AuthBloc(AuthBlocDependencies dependencies);
    ~AuthBloc() override;

    // Handlers still running.
    int runningHandlers() const noexcept { return _running; }

protected:
    QCoro::Task<> onEvent(AuthEvent event) override;
    void onClose() override;

private:
    QCoro::Task<void> handle(std::shared_ptr<AuthBloc> self, AuthEvent event);

    QCoro::Task<void> onStarted();
    QCoro::Task<void> onSessionChanged(std::optional<AuthSession> session);
    QCoro::Task<void> onApplicationSignedOut();
    QCoro::Task<void> onPendingChallengeCleared();
    void onFieldChanged(const QString &field);
    QCoro::Task<void> onGoogle(std::optional<QString> idToken);
    QCoro::Task<void> onSignUp(AuthSignUpRequested event);
    QCoro::Task<void> onUsernameSignUp(AuthUsernameSignUpRequested event);
    QCoro::Task<void> onEmailVerification(AuthEmailVerificationRequested event);
    QCoro::Task<void> onEmailVerificationResend(AuthEmailVerificationResendRequested event);
    QCoro::Task<void> onSignOut();
    QCoro::Task<void> onPhoneOtpRequested(AuthPhoneOtpRequested event);
    QCoro::Task<void> onPhoneOtpVerify(AuthPhoneOtpVerifyRequested event);
    void onPhoneOtpCodeChanged();
    void onPhoneOtpEditRequested();
    void onPhoneOtpCountdownTicked(const QString &challengeId);

    AuthState submittingState() const;
    void emitFailure(std::exception_ptr error);
    // A code is on its way to the address: the state waits for it.
    void emitEmailVerificationRequired(const PendingEmailVerification &challenge, const QString &message);
    void emitValidation(FieldErrors fieldErrors);
    void emitPhoneOtpValidation(const QString &message, FieldErrors fieldErrors = {});
    QCoro::Task<void> emitPhoneOtpFailure(std::exception_ptr error);
    void emitAuthenticated(const AuthSession &session);
    void stopPhoneOtpCountdown(bool clearDeadlines = false);
    void startPhoneOtpCountdown(const OtpChallenge &challenge);
    void startPhoneOtpCountdownFromPending(const PendingPhoneOtp &pending);
    void startTicker(const QString &challengeId);
    void activatePendingPhoneOtp(const PendingPhoneOtp &pending);
    QCoro::Task<std::optional<AuthSession>> recoverSessionAfterVerifiedOtp(std::exception_ptr error);
    QCoro::Task<void> persistCurrentPhoneOtpAttempts(int attempts);
    // Deletes the stored waiting code, ignoring errors.
    QCoro::Task<void> clearStoredPendingPhoneOtp();
    void clearStoredPendingPhoneOtpInBackground();
    DateTime utcNow() const;

    AuthBlocDependencies _d;
    std::optional<Subscription> _sessionSubscription;
    std::unique_ptr<Timer> _phoneOtpTimer;
    std::optional<DateTime> _phoneOtpExpiresAt;
    std::optional<DateTime> _phoneOtpResendAvailableAt;
    bool _isRequestingPhoneOtp = false;
    bool _isVerifyingPhoneOtp = false;
    bool _isSigningInWithGoogle = false;
    quint64 _phoneOtpGeneration = 0;
    int _running = 0;
};

} // namespace vevuvi
