#pragma once

#include "core/database/database_scope_descriptor.h"
#include "core/datetime/date_time.h"
#include "core/shared/shared_future.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vevuvi {

class DatabaseInitializer;
class DatabaseScopeController;
class TimerSource;

// The time limits of an account transition.
struct AccountTransitionLimits {
    // Each participant's time.
    Duration participantTimeout = std::chrono::seconds(6);
    // Each wait for a running transition.
    Duration transitionWaitTimeout = std::chrono::seconds(10);
};

// Keeps each account's data apart: turns "this account is now current" and "no account"
// into scope switches of the store, one transition at a time. Before each switch the
// registered participants stop their account-bound work. The first account ever
// activated on the device receives a copy of the data of the unscoped layout. Must
// outlive the transitions it runs.
class AccountDataIsolationManager {
public:
    // Stops work bound to the current account; completes when it has stopped.
    using BeforeSwitch = std::function<QCoro::Task<void>()>;
    // A participant is known by its pointer: the same one registers once.
    using Participant = std::shared_ptr<const BeforeSwitch>;

    // Timers come from `timers` (Qt timers when null).
    AccountDataIsolationManager(std::shared_ptr<DatabaseInitializer> initializer,
                                std::shared_ptr<DatabaseScopeController> scopes,
                                std::shared_ptr<TimerSource> timers = nullptr, AccountTransitionLimits limits = {});
    ~AccountDataIsolationManager();
    AccountDataIsolationManager(const AccountDataIsolationManager &) = delete;
    AccountDataIsolationManager &operator=(const AccountDataIsolationManager &) = delete;

    // Makes the account's scope active. ArgumentError "userId" "Must not be blank." for a
    // blank id; completes at once when the account is already active and settled and no
    // other transition runs.
    // TimeoutError "Previous account transition did not finish before the deadline." when
    // a running transition does not end within its wait, "Account switch preparation did
    // not finish before the deadline." when a participant overruns; a participant's own
    // failure and the switch's failure pass unchanged.
    QCoro::Task<void> activateAccount(QString userId);
    // Makes the guest scope active; at once when it already is, no account is active and no
    // transition runs.
    QCoro::Task<void> activateGuest();

    // Adds the participant at the end, unless it is already registered.
    void registerBeforeSwitch(Participant participant);

    // The trimmed id of the account activated last, none after the guest.
    const std::optional<QString> &activeAccount() const noexcept { return _activeAccount; }
    bool isTransitionRunning() const noexcept { return _running.has_value(); }

private:
    using TransitionStart = std::function<QCoro::Task<void>()>;

    QCoro::Task<void> runTransition(TransitionStart start);
    QCoro::Task<void> accountTransition(DatabaseScopeDescriptor scope, QString userId);
    QCoro::Task<void> guestTransition();
    QCoro::Task<void> prepareParticipants();
    QCoro::Task<void> claimLegacyData(DatabaseScopeDescriptor scope);

    std::shared_ptr<DatabaseInitializer> _initializer;
    std::shared_ptr<DatabaseScopeController> _scopes;
    std::shared_ptr<TimerSource> _timers;
    AccountTransitionLimits _limits;
    // Completes (never fails) when the running transition ends.
    std::optional<SharedFuture<void>> _running;
    std::optional<QString> _activeAccount;
    std::vector<Participant> _participants;
};

} // namespace vevuvi
