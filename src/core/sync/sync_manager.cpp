/*
 * Runs sync passes for one bound account, pushing the queue and then pulling, and publishes the
 * outcome as progress. Callers that arrive during a pass join it. Activations and deactivations
 * take turns through _chain, while an epoch counter, raised on deactivation, switch and disposal,
 * lets suspended work notice that it is outdated. Queued local changes and announced revisions
 * start passes too, unless the manager is paused or has no account. The object must be owned by a
 * shared_ptr, since its coroutines hold themselves alive through shared_from_this().
 */
#include "core/sync/sync_manager.h"

#include "core/connectivity/network_info.h"
#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "core/shared/first_frame_gate.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/sync/local_sync_observer.h"
#include "core/sync/sync_account_data_migrator.h"
#include "core/sync/sync_account_scope_store.h"
#include "core/sync/sync_failure_message.h"
#include "core/sync/sync_pull_service.h"
#include "core/sync/sync_queue.h"
#include "core/sync/sync_remote_data_source.h"
#include "core/sync/sync_revision_source.h"
#include "core/sync/sync_worker.h"

#include <QCoroTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Completes `next` whether the transition succeeded or threw, so one failed transition does not
// block those queued behind it.
template <typename T>
QCoro::Task<void> settleChain(SharedFuture<T> transition, SharedFuture<void> next)
{
    try {
        co_await transition;
    } catch (...) {
    }
    next.complete();
}

// Owns the watch until its cancellation has finished, which leaves the manager free to forget it
// at once.
QCoro::Task<void> cancelWatch(std::unique_ptr<SyncRevisionWatch> watch)
{
    co_await watch->cancel();
}

} // namespace

// Conflicts count as failures next to failed pushes. With 2 failed pushes that will both be
// retried and no conflict, 2 - 2 = 0 gives waiting. One conflict more leaves 1, which is
// partiallySucceeded if anything was pushed or applied and failed otherwise.
SyncStatus statusOfPass(const SyncWorkerResult &pushed, const SyncPullSummary &pulled)
{
    const int failed = pushed.failed + pulled.conflicts;
    if (failed == 0)
        return SyncStatus::succeeded;
    // A change that will be sent again is waiting, not failed, until its attempts run out.
    if (failed - pushed.retrying == 0)
        return SyncStatus::waiting;
    return pushed.succeeded > 0 || pulled.applied > 0 ? SyncStatus::partiallySucceeded : SyncStatus::failed;
}

SyncManager::SyncManager(SyncManagerParts parts) : _parts(std::move(parts))
{
    requireNonNull(_parts.scopeStore, u"scopeStore"_s);
    requireNonNull(_parts.migrator, u"migrator"_s);
    requireNonNull(_parts.observer, u"observer"_s);
    requireNonNull(_parts.networkInfo, u"networkInfo"_s);
    requireNonNull(_parts.clock, u"clock"_s);
    requireNonNull(_parts.pull, u"pull"_s);
    requireNonNull(_parts.queue, u"queue"_s);
    requireNonNull(_parts.remote, u"remote"_s);
    requireNonNull(_parts.revisions, u"revisions"_s);
    requireNonNull(_parts.worker, u"worker"_s);
    requireNonNull(_parts.timers, u"timers"_s);
    // Both futures start completed, so the first transition and the first watch stop have nothing
    // to wait for.
    _chain.complete();
    _watchStopping.complete();
}

SyncManager::~SyncManager() = default;

// Puts a new tail in place before the transition has settled, so a transition begun in the
// meantime waits for this one. Callers must read the old _chain first, or their transition would
// wait for itself.
template <typename T>
void SyncManager::chain(const SharedFuture<T> &transition)
{
    SharedFuture<void> next;
    _chain = next;
    spawnBestEffort(settleChain(transition, next));
}

QCoro::Task<void> SyncManager::initialize()
{
    const std::shared_ptr<SyncManager> self = shared_from_this();
    // The account's queue opens once the window has drawn its first frame; read before it,
    // it fails, and nothing after it would be set up.
    if (!FirstFrameGate::shared().isOpen()) {
        QCoro::Task<void> frame = FirstFrameGate::shared().passed();
        co_await std::move(frame);
        // A zero-length sleep goes back through the event loop once more after the frame before
        // the queue is read.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    if (_disposed)
        co_return;
    // Recovery runs on each call, whereas the subscription below is made only once.
    _parts.queue->recoverInterruptedOperations(_parts.clock->utcNow());
    if (!_initialized) {
        _initialized = true;
        // A weak pointer, because the manager holds the subscription and a strong one would keep
        // the manager alive through its own member.
        std::weak_ptr<SyncManager> weak = weak_from_this();
        _queuedSubscription = _parts.observer->queued().listen([weak](const std::monostate &) {
            if (const std::shared_ptr<SyncManager> manager = weak.lock())
                manager->scheduleLocalSync();
        });
    }
    co_return;
}

// Starts a pass, or joins the running one and returns its result.
QCoro::Task<SyncProgress> SyncManager::synchronize()
{
    const std::shared_ptr<SyncManager> self = shared_from_this();
    if (!_running) {
        // This pass pushes whatever the pending timer was waiting to send.
        cancelLocalSync();
        _revisionDuringPass = 0;
        SharedFuture<SyncProgress> pass;
        _running = pass;
        std::weak_ptr<SyncManager> weak = weak_from_this();
        pass.completeFrom(runPass(_epoch), [weak, pass] {
            const std::shared_ptr<SyncManager> manager = weak.lock();
            // Clears _running only if it still refers to this pass, and does so before
            // afterPass(), which may start another that would otherwise join the finished one.
            if (manager && manager->_running && *manager->_running == pass) {
                manager->_running.reset();
                manager->afterPass();
            }
        });
        co_return co_await pass;
    }
    // Copied because the member is reset when the pass ends, while this caller may still be
    // waiting.
    SharedFuture<SyncProgress> joined = *_running;
    co_return co_await joined;
}

// The epoch is the one in force when the pass was started. It is checked again after each wait,
// and an outdated pass returns the current progress without publishing its own result.
QCoro::Task<SyncProgress> SyncManager::runPass(std::uint64_t epoch)
{
    const std::shared_ptr<SyncManager> self = shared_from_this();
    if (_paused || !_account) {
        SyncProgress paused = _progress;
        paused.status = SyncStatus::paused;
        emitProgress(paused);
        co_return SyncProgress(_progress);
    }
    const DateTime startedAt = _parts.clock->utcNow();
    // Stays empty until the queue has been counted, which the failure report at the end relies on.
    std::optional<int> waiting;
    std::exception_ptr failure;
    // Local changes whose capture failed earlier go into the queue before it is pushed.
    _parts.observer->retryUncaptured();
    try {
        const ConnectivitySnapshot snapshot = co_await _parts.networkInfo->current();
        if (!isCurrent(epoch))
            co_return SyncProgress(_progress);
        // Ends the pass before anything is pushed. The counts of the previous progress are kept
        // and only status and message change.
        if (!snapshot.hasNetworkInterface()) {
            SyncProgress offline = _progress;
            offline.status = SyncStatus::offline;
            offline.message = QString::fromUtf16(offlineMessage);
            emitProgress(offline);
            co_return SyncProgress(_progress);
        }

        waiting = _parts.queue->pendingCount();
        emitProgress(SyncProgress{.status = SyncStatus::syncing,
                                  .totalOperations = *waiting,
                                  .completedOperations = 0,
                                  .failedOperations = 0,
                                  .startedAt = startedAt});

        // The raw `this` is covered by `self`, which this coroutine holds while the worker runs.
        std::function<void(const QString &)> onOperation = [this, epoch](const QString &operationId) {
            if (!isCurrent(epoch))
                return;
            SyncProgress current = _progress;
            current.currentOperationId = operationId;
            emitProgress(current);
        };
        QCoro::Task<SyncWorkerResult> pushing = _parts.worker->runAvailable(std::move(onOperation));
        const SyncWorkerResult pushed = co_await std::move(pushing);
        if (!isCurrent(epoch))
            co_return SyncProgress(_progress);
        // A refused session ends the pass before the pull and pauses the manager, so timers and
        // revisions start no further passes until it is resumed.
        if (pushed.requiresAuthentication) {
            pause(QString::fromUtf16(sessionMessage));
            co_return SyncProgress(_progress);
        }

        QCoro::Task<SyncPullSummary> pulling = _parts.pull->pullAll();
        const SyncPullSummary pulled = co_await std::move(pulling);
        if (!isCurrent(epoch))
            co_return SyncProgress(_progress);
        // Taking the maximum keeps the known revision from moving backwards when a pull reports an
        // older snapshot.
        _lastKnownRevision = std::max(_lastKnownRevision, pulled.snapshotRevision);

        const int failed = pushed.failed + pulled.conflicts;
        const SyncStatus status = statusOfPass(pushed, pulled);
        std::optional<QString> message;
        if (pulled.conflicts > 0)
            message = QString::number(pulled.conflicts) + QString::fromUtf16(conflictsMessageSuffix);
        // Totals cover both directions: 3 pushes attempted and 5 records received show as 8
        // operations.
        emitProgress(SyncProgress{.status = status,
                                  .totalOperations = pushed.attempted + pulled.received,
                                  .completedOperations = pushed.succeeded + pulled.applied,
                                  .failedOperations = failed,
                                  .message = message,
                                  .startedAt = startedAt,
                                  .finishedAt = _parts.clock->utcNow()});
        co_return SyncProgress(_progress);
    } catch (...) {
        failure = std::current_exception();
    }
    // An error from an outdated pass is dropped, so it does not overwrite the progress of what
    // came after.
    if (!isCurrent(epoch))
        co_return SyncProgress(_progress);
    // With 4 operations waiting, 4 are reported as failed. When none were waiting, or the error
    // came before the count, 1 is reported, so a failed pass does not show zero failures.
    const int count = waiting.value_or(0);
    emitProgress(SyncProgress{.status = SyncStatus::failed,
                              .totalOperations = count,
                              .completedOperations = 0,
                              .failedOperations = count > 0 ? count : 1,
                              .message = syncFailureMessage(failure),
                              .startedAt = startedAt,
                              .finishedAt = _parts.clock->utcNow()});
    co_return SyncProgress(_progress);
}

void SyncManager::afterPass()
{
    // A revision announced during the pass that it did not reach gets a pass of its own.
    const qint64 announced = std::exchange(_revisionDuringPass, 0);
    if (announced > _lastKnownRevision && !_disposed && !_paused && _foreground && _account)
        spawnBestEffort(synchronize());
}

// The flag is set first, so nothing stopped below can be started again in between. Without a
// message the previous one stays in the progress.
void SyncManager::pause(std::optional<QString> message)
{
    _paused = true;
    cancelLocalSync();
    spawnBestEffort(stopRevisionWatch());
    SyncProgress paused = _progress;
    paused.status = SyncStatus::paused;
    if (message)
        paused.message = std::move(message);
    emitProgress(paused);
}

// Clears only the pause and its traces in the progress. It starts neither a pass nor the revision
// watch; activation does both afterwards.
void SyncManager::resume()
{
    _paused = false;
    SyncProgress idle = _progress;
    idle.status = SyncStatus::idle;
    idle.message.reset();
    idle.currentOperationId.reset();
    emitProgress(idle);
}

void SyncManager::setForeground(bool foreground)
{
    if (foreground == _foreground)
        return;
    _foreground = foreground;
    // Coming to the foreground reopens the watch but starts no pass by itself.
    if (foreground)
        startRevisionWatchIfNeeded();
    else
        spawnBestEffort(stopRevisionWatch());
}

// A blank id gives false. A second call for the id being activated joins that activation, while
// another id queues behind it.
QCoro::Task<bool> SyncManager::activateAccount(QString userId)
{
    const std::shared_ptr<SyncManager> self = shared_from_this();
    const QString id = userId.trimmed();
    if (id.isEmpty())
        co_return false;
    if (_activation && _activation->userId == id) {
        SharedFuture<bool> joined = _activation->result;
        co_return co_await joined;
    }
    SharedFuture<void> previous = _chain;
    SharedFuture<bool> result;
    _activation = Activation{id, result};
    std::weak_ptr<SyncManager> weak = weak_from_this();
    result.completeFrom(runActivation(previous, id), [weak, result] {
        const std::shared_ptr<SyncManager> manager = weak.lock();
        // A later activation for another id may have replaced this one, so only its own entry is
        // cleared.
        if (manager && manager->_activation && manager->_activation->result == result)
            manager->_activation.reset();
    });
    chain(result);
    co_return co_await result;
}

QCoro::Task<bool> SyncManager::runActivation(SharedFuture<void> previous, QString userId)
{
    const std::shared_ptr<SyncManager> self = shared_from_this();
    try {
        co_await previous;
    } catch (...) {
    }
    if (_disposed)
        co_return false;
    // Read after the wait for its turn, so an epoch raised by an earlier transition in the chain
    // does not cancel this activation.
    const std::uint64_t epoch = _epoch;

    // An account that is already bound and observed skips the setup and only resumes and runs a
    // pass.
    if (!(_account == userId && _parts.observer->isStarted())) {
        co_await stopRevisionWatch();
        if (!isCurrent(epoch))
            co_return false;
        // When the scope store refuses the account, nothing stays bound or observed, and the pause
        // message tells the user why.
        if (!_parts.scopeStore->activate(userId).allowed) {
            unbindAccount();
            _parts.observer->stop();
            pause(QString::fromUtf16(foreignDataMessage));
            co_return false;
        }
        _account = userId;
        _lastKnownRevision = 0;
        _parts.pull->setAccount(userId);
        _parts.remote->bindAccount(userId);
        // The window draws its first frame before the account's queue and records are read.
        QCoro::Task<void> frame = FirstFrameGate::shared().passed();
        co_await std::move(frame);
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        // The account may have been unbound or replaced during the frame wait. From here until the
        // observer has started there is no further wait, so these steps run for the account just
        // checked.
        if (!isCurrent(epoch) || _account != userId)
            co_return false;
        _parts.queue->recoverInterruptedOperations(_parts.clock->utcNow());
        _parts.migrator->migrate(userId);
        _parts.observer->start();
        // Watching starts at once; the records written while nobody watched are looked at in
        // steps, so the window is drawn and answers while a year of records is checked.
        QCoro::Task<int> reconciling = _parts.observer->reconcileExistingRecordsInSteps();
        co_await std::move(reconciling);
        // Lifts the suspension set by prepareForAccountSwitch(), which also stops the observer, so
        // the next activation comes through this branch.
        _parts.remote->resumeRequests();
    }

    // Must come before the pass and the watch: a paused pass only reports paused, and the watch
    // does not start while paused.
    resume();
    QCoro::Task<SyncProgress> pass = synchronize();
    co_await std::move(pass);
    if (!isCurrent(epoch))
        co_return false;
    startRevisionWatchIfNeeded();
    // True means that the account is active, not that its first pass succeeded; that is read from
    // the progress.
    co_return true;
}

QCoro::Task<void> SyncManager::deactivateAccount()
{
    const std::shared_ptr<SyncManager> self = shared_from_this();
    // Raised at once and not when its turn comes, so a pass or activation under way gives up at
    // its next check and the chain moves on.
    ++_epoch;
    SharedFuture<void> done = SharedFuture<void>::fromTask(runDeactivation(_chain));
    chain(done);
    co_await done;
}

QCoro::Task<void> SyncManager::runDeactivation(SharedFuture<void> previous)
{
    const std::shared_ptr<SyncManager> self = shared_from_this();
    try {
        co_await previous;
    } catch (...) {
    }
    unbindAccount();
    cancelLocalSync();
    co_await stopRevisionWatch();
    _parts.observer->stop();
    pause(QString::fromUtf16(signInMessage));
}

// Unlike deactivation this does not wait its turn in the chain: the account is unbound and
// requests are cancelled immediately. Cancelling them lets a running pass end without waiting for
// the network, and only then is the remaining work awaited.
QCoro::Task<void> SyncManager::prepareForAccountSwitch()
{
    const std::shared_ptr<SyncManager> self = shared_from_this();
    ++_epoch;
    unbindAccount();
    cancelLocalSync();
    pause(QString::fromUtf16(switchingMessage));
    _parts.remote->suspendAndCancelActiveRequests();

    QCoro::Task<void> stopping = waitForWorkToStop();
    bool late = false;
    try {
        // Only a missed deadline is replaced by an error with this class's own message; other
        // errors reach the caller unchanged.
        co_await withTimeout(std::move(stopping), switchDeadline, *_parts.timers);
    } catch (const TimeoutError &) {
        late = true;
    }
    if (late) {
        throw TimeoutError(QString::fromUtf16(switchTimeoutMessage),
                           std::chrono::duration_cast<std::chrono::milliseconds>(switchDeadline).count());
    }
}

QCoro::Task<void> SyncManager::waitForWorkToStop()
{
    const std::shared_ptr<SyncManager> self = shared_from_this();
    QCoro::Task<void> watchStopped = stopRevisionWatch();
    _parts.observer->stop();
    // Taken before the first wait, because the member is cleared once the pass ends. How the pass
    // ends does not matter here, only that it has.
    std::optional<SharedFuture<SyncProgress>> pass = _running;
    co_await std::move(watchStopped);
    if (pass) {
        try {
            co_await *pass;
        } catch (...) {
        }
    }
}

// Must run while a shared_ptr still owns the manager, because stopping the watch calls
// shared_from_this(), so it cannot be left to the destructor. Later calls do nothing.
void SyncManager::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    ++_epoch;
    cancelLocalSync();
    spawnBestEffort(stopRevisionWatch());
    _queuedSubscription.cancel();
    _parts.observer->dispose();
    _changes.close();
}

void SyncManager::emitProgress(SyncProgress progress)
{
    if (_disposed)
        return;
    // Stored before it is published, so a listener that asks for the current progress sees the
    // value it was just sent.
    _progress = progress;
    _changes.add(std::move(progress));
}

// The revision belongs to the account and is reset with it. Pull and remote are cleared in the
// same step, so neither keeps working for the old account.
void SyncManager::unbindAccount()
{
    _account.reset();
    _lastKnownRevision = 0;
    _parts.pull->setAccount(std::nullopt);
    _parts.remote->bindAccount(std::nullopt);
}

void SyncManager::scheduleLocalSync()
{
    if (_disposed || _paused || !_account)
        return;
    // Each queued change restarts the delay, so a burst of edits ends in one pass after the last
    // of them.
    cancelLocalSync();
    std::weak_ptr<SyncManager> weak = weak_from_this();
    _localSyncTimer = _parts.timers->startOneShot(localSyncDelay, [weak] {
        const std::shared_ptr<SyncManager> manager = weak.lock();
        if (!manager)
            return;
        manager->_localSyncTimer.reset();
        // Tested again because the manager may have been paused or unbound during the delay.
        if (!manager->_disposed && !manager->_paused && manager->_account)
            spawnBestEffort(manager->synchronize());
    });
}

void SyncManager::cancelLocalSync()
{
    _localSyncTimer.reset();
}

// Does nothing while a watch is held, so repeated calls never open a second one.
void SyncManager::startRevisionWatchIfNeeded()
{
    if (_disposed || _paused || !_foreground || !_account || _watch)
        return;
    std::weak_ptr<SyncManager> weak = weak_from_this();
    SyncRevisionListener listener;
    listener.onRevision = [weak](qint64 revision) {
        if (const std::shared_ptr<SyncManager> manager = weak.lock())
            manager->onRevision(revision);
    };
    // A failed watch stays in place until it is stopped; one that ended is forgotten.
    listener.onError = [](std::exception_ptr) {};
    listener.onDone = [weak] {
        if (const std::shared_ptr<SyncManager> manager = weak.lock())
            spawnBestEffort(manager->stopRevisionWatch());
    };
    _watch = _parts.revisions->watchRevisions(std::move(listener));
}

QCoro::Task<void> SyncManager::stopRevisionWatch()
{
    const std::shared_ptr<SyncManager> self = shared_from_this();
    if (_watch) {
        // The watch is moved out before the wait, so a new one can be opened while the old one is
        // still being cancelled. A caller that finds no watch still waits for the latest
        // cancellation through the shared future.
        _watchStopping = SharedFuture<void>::fromTask(cancelWatch(std::move(_watch)));
        _watch.reset();
    }
    SharedFuture<void> stopping = _watchStopping;
    co_await stopping;
}

void SyncManager::onRevision(qint64 revision)
{
    if (revision <= _lastKnownRevision || _disposed || _paused || !_foreground || !_account)
        return;
    // synchronize() only joins the running pass, which may already be past this revision, so the
    // highest one announced is kept for afterPass() to compare.
    if (_running)
        _revisionDuringPass = std::max(_revisionDuringPass, revision);
    spawnBestEffort(synchronize());
}

} // namespace vevuvi
