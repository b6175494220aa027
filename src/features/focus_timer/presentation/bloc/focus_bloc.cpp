/*
 * Drives the focus screen: user requests, one-second ticks and window changes arrive as events,
 * and each handler changes the stored session and emits a new state. Time is never counted by the
 * ticks; it is worked out from the session and the clock, so missed ticks lose nothing. When a
 * phase has run out, normalize and advance move the session on phase by phase, saving each step,
 * until it is up to date or finished. Handlers then bring the notification in step, and a finished
 * session goes through refreshAfterFinish, which clears it and reloads the lists.
 */
#include "features/focus_timer/presentation/bloc/focus_bloc.h"

#include "core/errors/error_mapper.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"
#include "features/focus_timer/domain/services/focus_notification_coordinator.h"
#include "features/focus_timer/domain/usecases/focus_use_cases.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// Bounds the catch-up loop in normalize. The longest session StartFocusSession accepts has 100
// rounds of one focus phase and one break, 200 advances, so a whole session fits.
constexpr int kMaxAdvances = 256;

// Joins several lambdas into one visitor by merging their call operators. std::visit needs a match
// for each alternative of the event, so a new event without a handler does not compile, and the
// handlers must share one return type.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Lets the compiler work out the base types from the lambdas in the braces.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

QString allRoundsDone()
{
    return u"همهٔ راندهای تمرکز کامل شد."_s;
}

} // namespace

// The share of the phase that has passed, from 0 to 1. With 10 of 25 minutes left it is 1 - 600000
// / 1500000 = 0.6.
double TimerState::progress() const
{
    const qint64 length = std::chrono::duration_cast<std::chrono::milliseconds>(phaseDuration).count();
    // Also keeps the division below from having a zero divisor when the phase has no length.
    if (length < 1)
        return 0.0;
    const qint64 left = std::chrono::duration_cast<std::chrono::milliseconds>(remaining).count();
    return std::clamp(1.0 - double(left) / double(length), 0.0, 1.0);
}

// A snapshot for one instant: the remaining time does not move by itself, so a new one is built at
// each tick. The last value is true only for an active session, not for a paused one.
TimerState TimerState::of(const FocusSession &session, const DateTime &now)
{
    return {session.currentPhase, session.phaseDuration(), session.phaseRemainingAt(now),
            session.status == FocusSessionStatus::active};
}

FocusBloc::FocusBloc(Dependencies dependencies) : Bloc(FocusState{}), _d(std::move(dependencies))
{
    if (_d.lifecycle) {
        // The callback only queues an event, so a window change is handled like other input. It
        // captures this, which is why onClose cancels the subscription.
        _lifecycleSubscription = _d.lifecycle->observe([this](AppLifecycleState state) {
            if (!isClosed())
                add(FocusLifecycleChanged{state});
        });
    }
}

FocusBloc::~FocusBloc() = default;

bool FocusBloc::isTicking() const
{
    return _ticker && _ticker->isActive();
}

void FocusBloc::onClose()
{
    _lifecycleSubscription.cancel();
    stopTicker();
    // A resident notice must not outlive the account shell with stale minutes.
    if (_d.notification)
        spawnBestEffort(_d.notification->clear());
}

void FocusBloc::startTicker()
{
    // Cancelling the old timer first means there is at most one, so handlers may call this while
    // it already runs. The first tick then comes a full second later.
    stopTicker();
    _ticker = _d.timers->startPeriodic(1s, [this] {
        if (isClosed())
            return;
        const std::optional<AppLifecycleState> window = _d.lifecycle ? _d.lifecycle->currentState() : std::nullopt;
        // The ticker can be running while the window is away, for example until the queued
        // lifecycle event has been handled. An unknown window state, or no lifecycle at all, lets
        // the tick through.
        if (window && *window != AppLifecycleState::resumed)
            return;
        // One event at a time: a tick that would wait behind another is dropped.
        if (pendingEvents() > 0)
            return;
        add(FocusTicked{});
    });
}

void FocusBloc::stopTicker()
{
    if (_ticker)
        _ticker->cancel();
    _ticker.reset();
}

// Chooses the handler by the event's type and waits for it to end, including its saves and its
// notification. The tasks start running inside the visit, before the await below.
QCoro::Task<> FocusBloc::onEvent(FocusEvent event)
{
    QCoro::Task<> handled =
        std::visit(Overloaded{
                       [this](FocusStarted) { return onStarted(); },
                       [this](FocusSessionStartRequested e) { return onStartRequested(std::move(e)); },
                       [this](FocusConflictResolved e) { return onConflictResolved(e.resolution); },
                       [this](FocusPauseRequested) { return onPause(); },
                       [this](FocusResumeRequested) { return onResume(); },
                       [this](FocusCompleteRequested) { return finish(std::nullopt, u"جلسهٔ تمرکز کامل شد."_s); },
                       [this](FocusStopRequested) {
                           return finish(FocusSessionStatus::stopped, u"جلسه پایان یافت و آمار آن ذخیره شد."_s);
                       },
                       [this](FocusCancelRequested) {
                           // Stored exactly as a stop is, with the same status and message.
                           return finish(FocusSessionStatus::stopped, u"جلسه پایان یافت و آمار آن ذخیره شد."_s);
                       },
                       [this](FocusAbandonRequested) {
                           return finish(FocusSessionStatus::abandoned,
                                         u"جلسه به‌عنوان رهاشده ذخیره شد."_s);
                       },
                       [this](FocusSkipPhaseRequested) { return onSkip(); },
                       [this](FocusTicked) { return onTick(); },
                       [this](FocusLifecycleChanged e) -> QCoro::Task<> {
                           // This lambda is itself a coroutine, and the visitor that holds it is
                           // gone after the visit expression. It may use the captured pointer
                           // because it runs to its end without suspending; a co_await placed
                           // before this call would break that.
                           onLifecycle(e.state);
                           co_return;
                       },
                   },
                   std::move(event));
    co_await std::move(handled);
}

// Changes only what follows from the session at this moment. Status, message and the planned
// durations stay as the caller passed them, so a tick does not disturb them.
FocusState FocusBloc::withSession(FocusState next, const FocusSession &session) const
{
    next.activeSession = session;
    next.timer = TimerState::of(session, _d.clock->utcNow());
    next.currentRound = session.currentRound;
    return next;
}

// Falls back to the repository so that a pause or resume also works before the first load has put
// a session into the state.
std::optional<FocusSession> FocusBloc::sessionForChange() const
{
    if (state().activeSession)
        return state().activeSession;
    return _d.repository->getActiveSession();
}

QCoro::Task<void> FocusBloc::syncNotification(std::optional<FocusSession> session)
{
    QCoro::Task<void> syncing = _d.notification->sync(std::move(session));
    co_await std::move(syncing);
}

QCoro::Task<> FocusBloc::onStarted()
{
    FocusState loading = state();
    loading.status = FocusViewStatus::loading;
    loading.failure.reset();
    emitState(std::move(loading));
    std::optional<Failure> failure;
    try {
        std::optional<FocusSession> session = _d.repository->getActiveSession();
        // Phases that ran out while nothing was ticking are caught up before anything is shown. A
        // paused session is left as it is.
        if (session && session->status == FocusSessionStatus::active) {
            QCoro::Task<FocusSession> normalizing = normalize(*session);
            FocusSession normalized = co_await std::move(normalizing);
            // A session that reached its end during the catch-up is not shown as active; it
            // appears in the history read just below, which is why that read comes after it.
            session = normalized.isFinished() ? std::nullopt : std::optional<FocusSession>(normalized);
        }
        const QList<FocusSession> sessions = _d.statistics->sessions();
        const FocusStatistics statistics = _d.statistics->call();
        if (session && session->status == FocusSessionStatus::active)
            startTicker();
        FocusState next = state();
        next.status = FocusViewStatus::ready;
        next.sessions = sessions;
        next.statistics = statistics;
        next.activeSession.reset();
        next.timer.reset();
        if (session) {
            next = withSession(std::move(next), *session);
            next.totalRounds = session->totalRounds;
            next.focusDuration = session->plannedDuration;
            next.shortBreakDuration = session->shortBreakDuration;
            next.longBreakDuration = session->longBreakDuration;
            next.message = session->status == FocusSessionStatus::paused ? u"یک جلسهٔ تمرکز قبلی آمادهٔ ادامه است."_s
                                                                         : u"جلسهٔ تمرکز قبلی بازیابی شد."_s;
        }
        emitState(std::move(next));
        // Without a session this removes a notification that may still be there.
        QCoro::Task<void> syncing = syncNotification(session);
        co_await std::move(syncing);
    } catch (...) {
        // Takes the exception being handled at this point, so it has to be called inside the catch
        // block. The failure is emitted after it.
        failure = ErrorMapper::mapCurrent();
    }
    if (failure) {
        // Starts from the current state, so whatever was already loaded stays visible. The raised
        // number makes a repeat of the same failure a different state.
        FocusState failed = state();
        failed.status = FocusViewStatus::failure;
        failed.failure = failure;
        failed.messageNumber = state().messageNumber + 1;
        emitState(std::move(failed));
    }
}

QCoro::Task<> FocusBloc::onStartRequested(FocusSessionStartRequested request)
{
    // An unfinished session is not touched here. The request is kept in pendingStart and the
    // conflict state waits for FocusConflictResolved to decide.
    const std::optional<FocusSession> unfinished = _d.repository->getActiveSession();
    PendingFocusStart pending{
        request.focusDuration, request.shortBreakDuration, request.longBreakDuration, request.totalRounds,
        request.taskId,        request.sourceType,         request.sourceId,          request.sourceLabel};
    if (!unfinished) {
        QCoro::Task<> starting = startFromPending(std::move(pending));
        co_await std::move(starting);
        co_return;
    }
    FocusState next = withSession(state(), *unfinished);
    next.status = FocusViewStatus::conflict;
    next.pendingStart = std::move(pending);
    next.message = u"یک جلسهٔ تمرکز ناتمام وجود دارد."_s;
    next.messageNumber = state().messageNumber + 1;
    emitState(std::move(next));
}

QCoro::Task<> FocusBloc::startFromPending(PendingFocusStart pending)
{
    FocusState saving = state();
    saving.status = FocusViewStatus::saving;
    saving.failure.reset();
    // The request travels on in the parameter, so the state can drop its copy; answering the same
    // conflict again then finds nothing to start.
    saving.pendingStart.reset();
    emitState(std::move(saving));
    std::optional<Failure> failure;
    try {
        // The state keeps durations as plain minutes, so 25 becomes a Duration of 25 minutes here.
        // Limits are checked by the use case, which also looks for an unfinished session again;
        // either refusal ends as a failure below.
        QCoro::Task<FocusSession> starting = _d.start->call({
            .focusDuration = std::chrono::minutes(pending.focusDuration),
            .shortBreakDuration = std::chrono::minutes(pending.shortBreakDuration),
            .longBreakDuration = std::chrono::minutes(pending.longBreakDuration),
            .totalRounds = pending.totalRounds,
            .taskId = pending.taskId,
            .sourceType = pending.sourceType,
            .sourceId = pending.sourceId,
            .sourceLabel = pending.sourceLabel,
        });
        const FocusSession session = co_await std::move(starting);
        startTicker();
        FocusState next = withSession(state(), session);
        next.status = FocusViewStatus::ready;
        // The settings shown are taken back from the saved session, so they match what is stored.
        next.totalRounds = session.totalRounds;
        next.focusDuration = session.plannedDuration;
        next.shortBreakDuration = session.shortBreakDuration;
        next.longBreakDuration = session.longBreakDuration;
        next.pendingStart.reset();
        next.message = u"جلسهٔ تمرکز آغاز شد."_s;
        next.messageNumber = state().messageNumber + 1;
        emitState(std::move(next));
        QCoro::Task<void> syncing = syncNotification(session);
        co_await std::move(syncing);
    } catch (...) {
        failure = ErrorMapper::mapCurrent();
    }
    if (failure) {
        FocusState failed = state();
        failed.status = FocusViewStatus::failure;
        failed.failure = failure;
        failed.messageNumber = state().messageNumber + 1;
        failed.pendingStart.reset();
        emitState(std::move(failed));
    }
}

QCoro::Task<> FocusBloc::onConflictResolved(FocusConflictResolution resolution)
{
    switch (resolution) {
    case FocusConflictResolution::cancel: {
        FocusState next = state();
        next.status = FocusViewStatus::ready;
        next.pendingStart.reset();
        next.message = u"شروع جلسهٔ جدید لغو شد."_s;
        next.messageNumber = state().messageNumber + 1;
        emitState(std::move(next));
        co_return;
    }
    case FocusConflictResolution::savePreviousAndStart: {
        if (!state().pendingStart)
            co_return;
        // A copy, because startFromPending resets the one in the state.
        const PendingFocusStart pending = *state().pendingStart;
        // Read again rather than taken from the state, as the earlier session may have ended while
        // the question was open. Its ending has to be saved before the new start, which would
        // otherwise be refused as a conflict.
        if (const std::optional<FocusSession> previous = _d.repository->getActiveSession()) {
            QCoro::Task<FocusSession> ending = _d.end->call(previous->id, FocusSessionStatus::interrupted);
            co_await std::move(ending);
        }
        QCoro::Task<> starting = startFromPending(pending);
        co_await std::move(starting);
        co_return;
    }
    case FocusConflictResolution::continuePrevious:
        // Leaves the switch for the code below, which reopens the earlier session.
        break;
    }
    const std::optional<FocusSession> previous = _d.repository->getActiveSession();
    FocusState next = state();
    next.status = FocusViewStatus::ready;
    next.pendingStart.reset();
    next.message = u"جلسهٔ قبلی باز شد."_s;
    next.messageNumber = state().messageNumber + 1;
    if (previous) {
        next = withSession(std::move(next), *previous);
    } else {
        // The earlier session is no longer unfinished, so the screen returns to having none.
        next.activeSession.reset();
        next.timer.reset();
    }
    emitState(std::move(next));
    if (previous && previous->status == FocusSessionStatus::active)
        startTicker();
    QCoro::Task<void> syncing = syncNotification(previous);
    co_await std::move(syncing);
}

QCoro::Task<> FocusBloc::onPause()
{
    // One flag covers pausing and resuming, so a second press is dropped while either is still
    // waiting for its save or notification.
    if (_pausingOrResuming)
        co_return;
    _pausingOrResuming = true;
    std::optional<Failure> failure;
    try {
        const std::optional<FocusSession> session = sessionForChange();
        // Checked here so that a pause with nothing running is ignored quietly; the use case would
        // throw for a finished session.
        if (session && session->status == FocusSessionStatus::active) {
            // Stopped before the save, so no new tick is queued from the old, still active session
            // while it is being written.
            stopTicker();
            QCoro::Task<FocusSession> pausing = _d.pause->call(session->id);
            const FocusSession paused = co_await std::move(pausing);
            FocusState next = withSession(state(), paused);
            next.message = u"جلسه مکث شد."_s;
            next.messageNumber = state().messageNumber + 1;
            emitState(std::move(next));
            QCoro::Task<void> syncing = syncNotification(paused);
            co_await std::move(syncing);
        }
    } catch (...) {
        failure = ErrorMapper::mapCurrent();
    }
    // Stands after the catch so that it is released on success and on failure; otherwise one error
    // would block later pauses and resumes.
    _pausingOrResuming = false;
    if (failure) {
        FocusState failed = state();
        failed.status = FocusViewStatus::failure;
        failed.failure = failure;
        failed.messageNumber = state().messageNumber + 1;
        emitState(std::move(failed));
    }
}

QCoro::Task<> FocusBloc::onResume()
{
    if (_pausingOrResuming)
        co_return;
    _pausingOrResuming = true;
    std::optional<Failure> failure;
    try {
        const std::optional<FocusSession> session = sessionForChange();
        if (session && session->status == FocusSessionStatus::paused) {
            QCoro::Task<FocusSession> resuming = _d.resume->call(session->id);
            const FocusSession running = co_await std::move(resuming);
            // Started only once the resumed session is saved, so a failed resume leaves the clock
            // on screen standing still.
            startTicker();
            FocusState next = withSession(state(), running);
            next.message = u"جلسه ادامه یافت."_s;
            next.messageNumber = state().messageNumber + 1;
            emitState(std::move(next));
            QCoro::Task<void> syncing = syncNotification(running);
            co_await std::move(syncing);
        }
    } catch (...) {
        failure = ErrorMapper::mapCurrent();
    }
    _pausingOrResuming = false;
    if (failure) {
        FocusState failed = state();
        failed.status = FocusViewStatus::failure;
        failed.failure = failure;
        failed.messageNumber = state().messageNumber + 1;
        emitState(std::move(failed));
    }
}

QCoro::Task<> FocusBloc::onTick()
{
    // A tick may have been queued before a pause or an ending, so the status is checked again
    // here.
    if (!state().activeSession || state().activeSession->status != FocusSessionStatus::active)
        co_return;
    // Mostly hands the session back unchanged and without a save; a phase that has run out is
    // moved on first.
    QCoro::Task<FocusSession> normalizing = normalize(*state().activeSession);
    const FocusSession session = co_await std::move(normalizing);
    if (session.isFinished()) {
        QCoro::Task<> refreshing = refreshAfterFinish(allRoundsDone());
        co_await std::move(refreshing);
        co_return;
    }
    emitState(withSession(state(), session));
    // Runs at each tick, but the coordinator sends a request only when its snapshot differs, which
    // in a running phase is about once a minute.
    QCoro::Task<void> syncing = syncNotification(session);
    co_await std::move(syncing);
}

QCoro::Task<> FocusBloc::onSkip()
{
    if (!state().activeSession)
        co_return;
    // Passing true starts the next phase at this moment, whatever is left of the present one. A
    // paused session can be skipped as well and stays paused, so no ticker is started for it.
    QCoro::Task<FocusSession> advancing = advance(*state().activeSession, true);
    const FocusSession session = co_await std::move(advancing);
    if (session.isFinished()) {
        QCoro::Task<> refreshing = refreshAfterFinish(allRoundsDone());
        co_await std::move(refreshing);
        co_return;
    }
    if (session.status == FocusSessionStatus::active)
        startTicker();
    FocusState next = withSession(state(), session);
    next.message = u"مرحله رد شد."_s;
    next.messageNumber = state().messageNumber + 1;
    emitState(std::move(next));
    QCoro::Task<void> syncing = syncNotification(session);
    co_await std::move(syncing);
}

QCoro::Task<> FocusBloc::finish(std::optional<FocusSessionStatus> status, QString message)
{
    // A second ending is dropped while the first is still being saved, and there is nothing to do
    // without a session in the state.
    if (_finishing || !state().activeSession)
        co_return;
    _finishing = true;
    stopTicker();
    const QString id = state().activeSession->id;
    std::optional<Failure> failure;
    try {
        // A status stores that ending through EndFocusSession; none means a normal completion.
        if (status) {
            QCoro::Task<FocusSession> ending = _d.end->call(id, *status);
            co_await std::move(ending);
        } else {
            QCoro::Task<FocusSession> completing = _d.complete->call(id);
            co_await std::move(completing);
        }
        QCoro::Task<> refreshing = refreshAfterFinish(message);
        co_await std::move(refreshing);
    } catch (...) {
        failure = ErrorMapper::mapCurrent();
    }
    _finishing = false;
    if (failure) {
        FocusState failed = state();
        failed.status = FocusViewStatus::failure;
        failed.failure = failure;
        // The session stays in this state, as only refreshAfterFinish removes it, so the ending
        // can be requested again.
        failed.messageNumber = state().messageNumber + 1;
        emitState(std::move(failed));
    }
}

// Expects the ending to be saved already, because the sessions and totals are read again here and
// should include it. The chosen rounds and durations stay in the state for the next start.
QCoro::Task<> FocusBloc::refreshAfterFinish(QString message)
{
    stopTicker();
    QCoro::Task<void> clearing = _d.notification->clear();
    co_await std::move(clearing);
    FocusState next = state();
    next.status = FocusViewStatus::ready;
    next.sessions = _d.statistics->sessions();
    next.statistics = _d.statistics->call();
    next.activeSession.reset();
    next.timer.reset();
    next.pendingStart.reset();
    next.message = std::move(message);
    next.messageNumber = state().messageNumber + 1;
    emitState(std::move(next));
}

void FocusBloc::onLifecycle(AppLifecycleState window)
{
    if (window != AppLifecycleState::resumed) {
        // The session is not paused: its time goes on and is caught up on return.
        stopTicker();
        return;
    }
    if (state().activeSession && state().activeSession->status == FocusSessionStatus::active) {
        // Catches up at once instead of after the ticker's first second; phases that ended while
        // the window was away are moved on by that event.
        add(FocusTicked{});
        startTicker();
    }
}

// Moves an active session through the phases that have run out and returns it as last saved. With
// 25 minutes of focus, a 5-minute break and 32 minutes gone, the first step begins the break 7
// minutes ago and the second begins round 2 2 minutes ago; 23 minutes are left, so it stops. A
// paused session comes back untouched.
QCoro::Task<FocusSession> FocusBloc::normalize(FocusSession session)
{
    for (int step = 0; step < kMaxAdvances && session.status == FocusSessionStatus::active
                       && session.phaseRemainingAt(_d.clock->utcNow()) == Duration::zero();
         ++step) {
        QCoro::Task<FocusSession> advancing = advance(session, false);
        session = co_await std::move(advancing);
    }
    co_return session;
}

// Ends the present phase, credits its time and saves the next one, or completes the session after
// the last break. startNow tells a skip from a phase that ran out.
QCoro::Task<FocusSession> FocusBloc::advance(FocusSession session, bool startNow)
{
    const DateTime now = _d.clock->utcNow();
    const Duration elapsed = session.phaseElapsedAt(now);
    const Duration length = session.phaseDuration();
    // A phase that ran out passes its surplus on: with 32 minutes elapsed of 25, the next one
    // starts 7 minutes before now. A skip, or a phase that ended exactly on time, starts it now.
    const DateTime nextStart = !startNow && elapsed > length ? now - (elapsed - length) : now;
    // Never more than the phase was long, and less when it is skipped early: leaving a 25-minute
    // focus after 10 minutes credits 10.
    const Duration credit = std::min(elapsed, length);

    FocusSessionPatch patch{.phaseStartedAt = nextStart};
    if (startNow && session.status == FocusSessionStatus::paused && !session.pauseIntervals.isEmpty()
        && !session.pauseIntervals.last().endedAt) {
        // Skipped while paused: the pause goes on in the next phase, so its time stands still
        // until the resume. Not a new interruption.
        QList<FocusPauseInterval> intervals = session.pauseIntervals;
        const FocusPauseReason reason = intervals.last().reason;
        // Closing and reopening at the same instant leaves no gap. A pause since 10:00, a skip at
        // 10:05 and a resume at 10:10 give two intervals of 5 minutes and the same total of 10.
        intervals.last() = intervals.last().close(now);
        intervals.append({now, std::nullopt, reason});
        patch.pauseIntervals = std::move(intervals);
        patch.pausedAt = now;
    }

    if (session.currentPhase == FocusTimerPhase::focus) {
        // Rounds 4, 8, 12 and so on lead to the long break, the others to the short one. The round
        // number stays until the break is over, and the last round has a break too.
        patch.currentPhase = session.currentRound % 4 == 0 ? FocusTimerPhase::longBreak : FocusTimerPhase::shortBreak;
        patch.completedFocusDuration = session.completedFocusDuration + credit;
        QCoro::Task<FocusSession> saving = _d.repository->saveSession(session.copyWith(session.revision + 1, patch));
        co_return co_await std::move(saving);
    }
    patch.completedBreakDuration = session.completedBreakDuration + credit;
    // With 4 rounds, the break of round 3 leads to the focus of round 4, while the break of round
    // 4 falls through to the completion below.
    if (session.currentRound < session.totalRounds) {
        patch.currentPhase = FocusTimerPhase::focus;
        patch.currentRound = session.currentRound + 1;
        QCoro::Task<FocusSession> saving = _d.repository->saveSession(session.copyWith(session.revision + 1, patch));
        co_return co_await std::move(saving);
    }
    // A new patch, because no phase follows and the start time prepared above must not be stored.
    // Only the credit for the last break is kept.
    FocusSessionPatch last{.completedBreakDuration = patch.completedBreakDuration};
    QCoro::Task<FocusSession> saving = _d.repository->saveSession(session.copyWith(session.revision + 1, last));
    const FocusSession saved = co_await std::move(saving);
    // CompleteFocusSession reads the session from the repository again, so the break credit has to
    // be saved before this call. It receives the credited focus time as the actual duration, which
    // leaves out breaks and skipped parts, and it closes a pause that is still open.
    QCoro::Task<FocusSession> completing = _d.complete->call(saved.id, saved.completedFocusDuration);
    co_return co_await std::move(completing);
}

} // namespace vevuvi
