#pragma once

#include "core/shared/state_machine.h"
#include "features/account/presentation/account_event.h"
#include "features/account/presentation/account_state.h"

#include <functional>
#include <memory>

namespace vevuvi {

class AccountRepository;
class AuthRepository;
class ClockService;
class FieldErrors;
class TimerSource;

// The profile's own checks, shared with the profile form. Each gives the message or none.
namespace account_checks {
// True when the text holds an ASCII, Persian or Arabic-Indic digit.
bool containsDigit(const QString &text);
// A first or last name, already trimmed; `label` is "نام" or "نام خانوادگی".
std::optional<QString> personName(const QString &name, const QString &label);
// A calendar date after today's or before 1900-01-01.
std::optional<QString> birthDate(const DateTime &birthDate, const DateTime &localNow);
} // namespace account_checks

// The account screens' state machine. Each event starts its handler at once, also while earlier
// handlers still wait on the server. Must be owned by a std::shared_ptr.
class AccountBloc final : public Bloc<AccountState, AccountEvent> {
public:
    // `clock` and `timers` default to the system's.
    AccountBloc(std::shared_ptr<AuthRepository> authRepository, std::shared_ptr<AccountRepository> accountRepository,
                std::shared_ptr<ClockService> clock = nullptr, std::shared_ptr<TimerSource> timers = nullptr);
    ~AccountBloc() override;

    // Handlers still running.
    int runningHandlers() const noexcept { return _running; }

protected:
    QCoro::Task<> onEvent(AccountEvent event) override;

private:
    struct Snapshot;
    struct ReadyOptions;

    QCoro::Task<void> handle(std::shared_ptr<AccountBloc> self, AccountEvent event);
    QCoro::Task<void> onStarted(bool accountOnly);
    QCoro::Task<void> saveProfile(AccountProfileValues values, bool completion);
    QCoro::Task<void> onPasswordLink(AccountPasswordLinkRequested event);
    QCoro::Task<void> onEmailVerificationRequested();
    // Checks the six digits, runs `verify` with the trimmed code, then reloads and shows `message`.
    QCoro::Task<void> submitVerificationCode(QString code, std::function<QCoro::Task<void>(QString code)> verify,
                                             QString message);
    QCoro::Task<void> onEmailVerificationSubmitted(AccountEmailVerificationSubmitted event);
    QCoro::Task<void> onPhoneLinkOtpRequested(AccountPhoneLinkOtpRequested event);
    QCoro::Task<void> onPhoneLinkOtpSubmitted(AccountPhoneLinkOtpSubmitted event);
    QCoro::Task<void> onSessionRevoked(AccountSessionRevoked event);
    QCoro::Task<void> onLogoutAll();
    QCoro::Task<void> onLogoutOthers();

    QCoro::Task<Snapshot> loadSnapshot();
    void emitSubmitting();
    void emitReady(const Snapshot &snapshot, const ReadyOptions &options);
    void emitFailure(std::exception_ptr error);
    void emitValidation(const FieldErrors &errors);

    std::shared_ptr<AuthRepository> _auth;
    std::shared_ptr<AccountRepository> _account;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<TimerSource> _timers;
    int _running = 0;
};

} // namespace vevuvi
