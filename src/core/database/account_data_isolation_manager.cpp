/*
 * Runs switches between account and guest data scopes one at a time. A request either finds its
 * target already active or goes through runTransition, which waits for the running transition and
 * then starts its own. The transition first lets the participants finish, then switches the scope,
 * and records the active account last. An account switch also carries a step that decides whether
 * this account receives the data of the old unscoped layout.
 */
#include "core/database/account_data_isolation_manager.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_initializer.h"
#include "core/database/database_keys.h"
#include "core/database/database_scope_controller.h"
#include "core/errors/core_error.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

qint64 toMilliseconds(Duration duration)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

// Wraps the shared end signal in a task, the form withTimeout is given. The parameter is taken by
// value so that the coroutine keeps its own handle.
QCoro::Task<void> awaitEnd(SharedFuture<void> end)
{
    co_await end;
}

} // namespace

AccountDataIsolationManager::AccountDataIsolationManager(std::shared_ptr<DatabaseInitializer> initializer,
                                                         std::shared_ptr<DatabaseScopeController> scopes,
                                                         std::shared_ptr<TimerSource> timers,
                                                         AccountTransitionLimits limits)
    : _initializer(std::move(initializer)),
      _scopes(std::move(scopes)),
      _timers(timers ? std::move(timers) : std::make_shared<QtTimerSource>()),
      _limits(limits)
{
}

AccountDataIsolationManager::~AccountDataIsolationManager() = default;

void AccountDataIsolationManager::registerBeforeSwitch(Participant participant)
{
    requireNonNull(participant, u"participant"_s);
    if (std::find(_participants.begin(), _participants.end(), participant) == _participants.end())
        _participants.push_back(std::move(participant));
}

QCoro::Task<void> AccountDataIsolationManager::activateAccount(QString userId)
{
    // Comparison, scope and stored id all use the trimmed text, so " a1 " and "a1" are the same
    // account. As this is a coroutine, the error for a blank id arrives when the task is awaited.
    const QString trimmed = userId.trimmed();
    if (trimmed.isEmpty())
        throw ArgumentError(u"Must not be blank."_s, u"userId"_s);
    // While another transition runs, the request must queue behind it: the running one may
    // leave a different scope active.
    if (_activeAccount == trimmed && !_scopes->isSwitching() && !_running)
        co_return;
    const DatabaseScopeDescriptor scope = DatabaseScopeDescriptor::forAccount(trimmed);
    // A QCoro task begins running as soon as it is created, so the transition is passed as a
    // function and called only when its turn comes.
    TransitionStart start = [this, scope, trimmed] { return accountTransition(scope, trimmed); };
    QCoro::Task<void> transition = runTransition(std::move(start));
    co_await std::move(transition);
}

QCoro::Task<void> AccountDataIsolationManager::activateGuest()
{
    if (!_activeAccount && !_scopes->isSwitching() && _scopes->activeScope().isGuest() && !_running)
        co_return;
    TransitionStart start = [this] { return guestTransition(); };
    QCoro::Task<void> transition = runTransition(std::move(start));
    co_await std::move(transition);
}

QCoro::Task<void> AccountDataIsolationManager::runTransition(TransitionStart start)
{
    // Wait for the running transition, and for any that started while this one waited.
    while (_running) {
        // A copy is needed because _running is reset, or replaced by a later transition, while
        // this request is suspended.
        const SharedFuture<void> running = *_running;
        try {
            // Each pass gets the full limit again, so a request queued behind several transitions
            // may wait longer than 10 seconds in all. A timeout ends this request and leaves
            // _running as it is.
            QCoro::Task<void> wait = withTimeout(awaitEnd(running), _limits.transitionWaitTimeout, *_timers);
            co_await std::move(wait);
        } catch (const TimeoutError &) {
            throw TimeoutError(u"Previous account transition did not finish before the deadline."_s,
                               toMilliseconds(_limits.transitionWaitTimeout));
        }
    }

    SharedFuture<void> end;
    // Nothing suspends between the last check of the loop and this line, so no other request on
    // the same thread can start in between.
    _running = end;
    std::exception_ptr failure;
    try {
        QCoro::Task<void> body = start();
        co_await std::move(body);
    } catch (...) {
        // The failure is held back so that the mark is cleared and the waiters are released on
        // both outcomes. It then goes to this caller alone; waiters learn just that the transition
        // ended.
        failure = std::current_exception();
    }
    // Clear the mark before waking the waiters, so the first of them can start.
    if (_running && *_running == end)
        _running.reset();
    end.complete();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> AccountDataIsolationManager::accountTransition(DatabaseScopeDescriptor scope, QString userId)
{
    QCoro::Task<void> prepare = prepareParticipants();
    co_await std::move(prepare);
    DatabaseInitializer::BeforeActivation claim = [this, scope] { return claimLegacyData(scope); };
    QCoro::Task<void> switching = _initializer->switchScope(scope, std::move(claim));
    co_await std::move(switching);
    // Set only after the switch has succeeded. Set earlier, a failed switch would make the next
    // request for this account look already done.
    _activeAccount = userId;
}

QCoro::Task<void> AccountDataIsolationManager::guestTransition()
{
    QCoro::Task<void> prepare = prepareParticipants();
    co_await std::move(prepare);
    QCoro::Task<void> switching = _initializer->switchScope(DatabaseScopeDescriptor::guest());
    co_await std::move(switching);
    _activeAccount.reset();
}

QCoro::Task<void> AccountDataIsolationManager::prepareParticipants()
{
    // Iterates over a copy, since a registration during a wait could reallocate the vector. A
    // participant added meanwhile takes part from the next transition on.
    const std::vector<Participant> participants = _participants;
    for (const Participant &participant : participants) {
        try {
            // Participants run one after another, each with its own limit: three may take up to 18
            // seconds. The first failure skips the rest and the scope switch.
            QCoro::Task<void> wait = withTimeout((*participant)(), _limits.participantTimeout, *_timers);
            co_await std::move(wait);
        } catch (const TimeoutError &) {
            throw TimeoutError(u"Account switch preparation did not finish before the deadline."_s,
                               toMilliseconds(_limits.participantTimeout));
        }
    }
}

// Gives the unscoped data to one account only. If A comes first, it becomes the owner, gets the
// copy and is marked. B then finds A as owner and is marked without a copy. Later activations of
// either return at the mark.
QCoro::Task<void> AccountDataIsolationManager::claimLegacyData(DatabaseScopeDescriptor scope)
{
    AppDatabase &database = _initializer->database();
    const QString metadata = QString::fromUtf16(DatabaseBoxes::metadata);
    const QString mark = DatabaseKeys::scopeMigratedMark(scope.scopeId());
    if (database.get(metadata, mark) == std::optional<Value>(true))
        co_return;

    const std::optional<QString> owner =
        database.get(metadata, DatabaseKeys::legacyOwnerFingerprint).value_or(Value()).asString();
    if (!owner || *owner == scope.scopeId()) {
        // The owner is recorded before the copy, so if copying is cut short, the data stays
        // reserved for this account, whose next activation copies again.
        if (!owner)
            database.put(metadata, DatabaseKeys::legacyOwnerFingerprint, scope.scopeId(), true);
        _initializer->copyLegacyUnscopedDataInto(scope);
    }
    // Written last, because a mark set before a failed copy would stop the retry. Accounts that
    // are not the owner get it too, which spares them the owner check next time.
    database.put(metadata, mark, true, true);
}

} // namespace vevuvi
