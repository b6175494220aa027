/*
 * Turns walking events into coordinator calls and publishes each outcome as a new state. The
 * request handlers largely follow one path: test a guard, emit a busy state, await the
 * coordinator, then copy the state as it is by then and emit the result. Loading also subscribes
 * to platform snapshots and step readings, which come back as ordinary events. The step baseline
 * lives outside the state and links the handlers: loading, starting, finishing and cancelling
 * replace it, and step readings are measured against it.
 */
#include "features/fitness/presentation/fitness_walking_bloc.h"

#include "features/fitness/domain/analytics/fitness_time_range.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The Persian text of a platform failure, by the words in its message (case-sensitive).
QString platformMessage(const QString &text)
{
    // The first match wins: a message with both words gets the permission text, and one with
    // "Permission" in capitalised form falls through to the general text.
    if (text.contains(u"permission"_s))
        return u"برای ثبت مسیر، دسترسی موقعیت لازم است."_s;
    if (text.contains(u"locationServicesDisabled"_s))
        return u"برای ثبت مسیر، موقعیت گوشی را روشن کن."_s;
    return u"ثبت مسیر فعلاً شروع نشد. دوباره امتحان کن."_s;
}

} // namespace

// In concurrent mode a snapshot or step reading can be handled while, say, a finish call is still
// awaiting. No handler may therefore assume that the state it saw before an await is still
// current; each takes a new copy of state() afterwards.
FitnessWalkingBloc::FitnessWalkingBloc(std::shared_ptr<WalkingSessionCoordinator> coordinator)
    : Bloc(FitnessWalkingState{}, BlocMode::concurrent), _coordinator(std::move(coordinator))
{
}

// Ends the two subscriptions only. A coordinator call that is already awaited is not cancelled
// here, which is why the handlers test isClosed() when they resume.
void FitnessWalkingBloc::onClose()
{
    _snapshots.cancel();
    _steps.cancel();
}

void FitnessWalkingBloc::setBaseline(std::optional<WalkingStepBaseline> baseline)
{
    _baseline = std::move(baseline);
    // The number moves even when the new baseline is empty or equal to the old one, so a step
    // calculation begun before this call can tell that its result is out of date.
    ++_baselineGeneration;
}

// Builds on the current state, so the snapshot, availability and step count survive an error. The
// token rises on each call, so two failures in a row with the same text still give different
// states.
void FitnessWalkingBloc::emitError(QString text, bool busy)
{
    FitnessWalkingState next = state();
    next.isBusy = busy;
    next.errorMessage = std::move(text);
    next.messageToken += 1;
    emitState(std::move(next));
}

QCoro::Task<> FitnessWalkingBloc::onEvent(Event event)
{
    if (auto *s = std::get_if<FitnessWalkingStarted>(&event))
        co_await started(std::move(s->userId));
    else if (std::holds_alternative<FitnessWalkingPermissionRequested>(event))
        co_await permission();
    else if (std::holds_alternative<FitnessWalkingOpenSettingsRequested>(event)) {
        // The local shared pointer keeps the coordinator alive across the await, whatever happens
        // to the member meanwhile. The other handlers that await it take the same kind of copy.
        const auto coordinator = _coordinator;
        co_await coordinator->openPermissionSettings();
    } else if (std::holds_alternative<FitnessWalkingStartRequested>(event))
        co_await startWalk();
    else if (std::holds_alternative<FitnessWalkingPauseRequested>(event))
        co_await pause();
    else if (std::holds_alternative<FitnessWalkingResumeRequested>(event))
        co_await resume();
    else if (std::holds_alternative<FitnessWalkingFinishRequested>(event))
        co_await finish();
    else if (std::holds_alternative<FitnessWalkingCancelRequested>(event))
        co_await cancel();
    else if (auto *r = std::get_if<FitnessWalkingSnapshotReceived>(&event))
        snapshot(std::move(r->snapshot));
    else if (auto *r = std::get_if<FitnessWalkingStepReadingReceived>(&event))
        co_await stepReading(std::move(r->reading));
    else {
        // Of the event variant only FitnessWalkingMessageConsumed is left here. The token stays as
        // it is, because clearing a text is not a new message.
        FitnessWalkingState next = state();
        next.message.reset();
        next.errorMessage.reset();
        emitState(std::move(next));
    }
}

// Reads availability and the current walk first, subscribes next, and emits ready last. A blank id
// is ignored without any change of state; a repeated start replaces the subscriptions of the
// earlier one.
QCoro::Task<> FitnessWalkingBloc::started(QString userId)
{
    if (userId.trimmed().isEmpty())
        co_return;
    {
        FitnessWalkingState next = state();
        next.status = FitnessWalkingStatus::loading;
        next.userId = userId;
        next.errorMessage.reset();
        emitState(std::move(next));
    }
    const auto coordinator = _coordinator;
    try {
        const WalkingTrackingAvailability availability = co_await coordinator->availability();
        WalkingTrackingSnapshot current = co_await coordinator->current();
        if (isClosed())
            co_return;
        // The baseline is rebuilt from the platform's snapshot, so a walk that was already running
        // when this object was created can go on being measured.
        const auto baseline = WalkingSessionCoordinator::baselineFromSnapshot(current);
        setBaseline(baseline);
        // Stays 0 unless the snapshot has a session, a start time and a baseline; without all
        // three there is nothing to measure.
        qint64 live = 0;
        if (current.sessionId && current.startedAt && baseline)
            live = co_await coordinator->calculateSessionSteps(*baseline);
        if (isClosed())
            co_return;
        // A callback may run after this object is destroyed, when the QPointer reads as null. The
        // isClosed() test covers the time between closing and destruction.
        QPointer<FitnessWalkingBloc> self(this);
        _snapshots.cancel();
        // The callbacks only add events and never touch the state themselves, so platform updates
        // pass through onEvent like user requests.
        _snapshots = coordinator->watch([self](const WalkingTrackingSnapshot &s) {
            if (self && !self->isClosed())
                self->add(FitnessWalkingSnapshotReceived{s});
        });
        _steps.cancel();
        _steps = coordinator->watchSteps([self](const StepCounterReading &r) {
            if (self && !self->isClosed())
                self->add(FitnessWalkingStepReadingReceived{r});
        });
        FitnessWalkingState next = state();
        next.status = FitnessWalkingStatus::ready;
        next.availability = availability;
        next.snapshot = std::move(current);
        next.liveSteps = live;
        next.message.reset();
        emitState(std::move(next));
    } catch (...) {
        if (isClosed())
            co_return;
        FitnessWalkingState next = state();
        next.status = FitnessWalkingStatus::failure;
        next.errorMessage = u"ثبت پیاده‌روی فعلاً در دسترس نیست."_s;
        next.messageToken += 1;
        emitState(std::move(next));
    }
}

QCoro::Task<> FitnessWalkingBloc::permission()
{
    {
        FitnessWalkingState next = state();
        next.isBusy = true;
        next.errorMessage.reset();
        emitState(std::move(next));
    }
    const auto coordinator = _coordinator;
    // Declared outside the try so that it can be read after it. This first value never reaches the
    // state, since the catch branch returns.
    WalkingTrackingAvailability availability = WalkingTrackingAvailability::unavailable;
    try {
        availability = co_await coordinator->requestLocationPermission();
    } catch (...) {
        // A failed request leaves the state usable again.
        if (!isClosed()) {
            FitnessWalkingState next = state();
            next.isBusy = false;
            emitState(std::move(next));
        }
        co_return;
    }
    if (isClosed())
        co_return;
    FitnessWalkingState next = state();
    next.availability = availability;
    next.isBusy = false;
    // Only permissionDenied brings a text that points to the phone settings. Any other answer,
    // even one that does not allow tracking, is shown through availability alone and clears the
    // earlier error.
    if (availability == WalkingTrackingAvailability::permissionDenied) {
        next.errorMessage =
            u"دسترسی موقعیت از تنظیمات گوشی قابل فعال‌کردن است."_s;
        next.messageToken += 1;
    } else {
        next.errorMessage.reset();
    }
    emitState(std::move(next));
}

QCoro::Task<> FitnessWalkingBloc::startWalk()
{
    // No await lies between this test and the busy state emitted below, so a second start request
    // that arrives while the first is awaiting finds isBusy set and leaves.
    if (state().isBusy || state().userId.isEmpty())
        co_return;
    {
        FitnessWalkingState next = state();
        next.isBusy = true;
        // The count and the completed session of the previous walk go at once, so they are not
        // shown as belonging to the new one.
        next.liveSteps = 0;
        next.completedSession.reset();
        next.errorMessage.reset();
        emitState(std::move(next));
    }
    const auto coordinator = _coordinator;
    const QString user = state().userId;
    try {
        const WalkingTrackingAvailability availability = co_await coordinator->availability();
        if (isClosed())
            co_return;
        // Ends without an error text: the new availability value carries the reason, and the
        // snapshot and baseline stay as they were.
        if (availability != WalkingTrackingAvailability::available) {
            FitnessWalkingState next = state();
            next.availability = availability;
            next.isBusy = false;
            emitState(std::move(next));
            co_return;
        }
        WalkingStartResult result = co_await coordinator->start(user);
        if (isClosed())
            co_return;
        // Set before the state shows the new walk, because stepReading needs both a baseline and a
        // tracked snapshot before it counts anything.
        setBaseline(result.baseline);
        FitnessWalkingState next = state();
        next.availability = availability;
        next.snapshot = std::move(result.snapshot);
        next.liveSteps = 0;
        next.isBusy = false;
        emitState(std::move(next));
    } catch (const WalkingTrackingPlatformError &error) {
        if (!isClosed())
            emitError(platformMessage(error.message()), false);
    } catch (...) {
        if (!isClosed())
            emitError(u"شروع پیاده‌روی انجام نشد. دوباره امتحان کن."_s, false);
    }
}

QCoro::Task<> FitnessWalkingBloc::pause()
{
    if (state().isBusy || !state().isTracking())
        co_return;
    {
        FitnessWalkingState next = state();
        next.isBusy = true;
        emitState(std::move(next));
    }
    const auto coordinator = _coordinator;
    // Stays empty when the call throws. The old snapshot is then kept and only isBusy is released,
    // so the controls work again.
    std::optional<WalkingTrackingSnapshot> paused;
    try {
        paused = co_await coordinator->pause();
    } catch (...) {
    }
    if (isClosed())
        co_return;
    FitnessWalkingState next = state();
    if (paused)
        next.snapshot = std::move(paused);
    next.isBusy = false;
    emitState(std::move(next));
}

QCoro::Task<> FitnessWalkingBloc::resume()
{
    // isTracking() would also let an active walk through, so the status is compared with paused
    // directly. The baseline is left alone on resuming, and steps go on being measured from the
    // same point as before.
    if (state().isBusy || !state().snapshot || state().snapshot->status != WalkingTrackingStatus::paused)
        co_return;
    {
        FitnessWalkingState next = state();
        next.isBusy = true;
        next.errorMessage.reset();
        emitState(std::move(next));
    }
    const auto coordinator = _coordinator;
    try {
        WalkingTrackingSnapshot resumed = co_await coordinator->resume();
        if (isClosed())
            co_return;
        FitnessWalkingState next = state();
        next.snapshot = std::move(resumed);
        next.isBusy = false;
        emitState(std::move(next));
    } catch (const WalkingTrackingPlatformError &error) {
        if (!isClosed())
            emitError(platformMessage(error.message()), false);
    } catch (...) {
        // Any other failure would leave the controls locked; free them.
        if (!isClosed())
            emitError(u"ثبت مسیر فعلاً شروع نشد. دوباره امتحان کن."_s, false);
    }
}

QCoro::Task<> FitnessWalkingBloc::finish()
{
    if (state().isBusy || !_baseline || !state().isTracking())
        co_return;
    {
        FitnessWalkingState next = state();
        next.status = FitnessWalkingStatus::saving;
        next.isBusy = true;
        next.errorMessage.reset();
        emitState(std::move(next));
    }
    const auto coordinator = _coordinator;
    // A copy, not a reference: _baseline can be reset or replaced by another handler while the
    // coordinator is awaited.
    const WalkingStepBaseline baseline = *_baseline;
    const QString user = state().userId;
    bool saved = false;
    try {
        WalkingSession walk = co_await coordinator->finish(baseline, user);
        saved = true;
        // Forgetting the baseline as soon as the walk is stored makes step calculations in flight
        // out of date, so none of them can overwrite the final count.
        if (!isClosed())
            setBaseline(std::nullopt);
        WalkingTrackingSnapshot after = co_await coordinator->current();
        if (isClosed())
            co_return;
        FitnessWalkingState next = state();
        next.status = FitnessWalkingStatus::ready;
        next.snapshot = std::move(after);
        // The steps must be read before the next statement moves the walk away.
        next.liveSteps = walk.steps;
        next.completedSession = std::move(walk);
        next.isBusy = false;
        next.message.reset();
        next.errorMessage.reset();
        emitState(std::move(next));
        co_return;
    } catch (...) {
    }
    (void)saved;
    if (isClosed())
        co_return;
    // The failed attempt may have changed the walk on the platform, so its snapshot is asked for
    // again; if that fails too, the old one stays. When coordinator->finish itself throws, the
    // baseline has not been cleared, and the finish request can be repeated.
    std::optional<WalkingTrackingSnapshot> again;
    try {
        again = co_await coordinator->current();
    } catch (...) {
    }
    if (isClosed())
        co_return;
    FitnessWalkingState next = state();
    next.status = FitnessWalkingStatus::ready;
    if (again)
        next.snapshot = std::move(again);
    next.isBusy = false;
    next.errorMessage =
        u"ذخیره انجام نشد؛ پیاده‌روی در مکث مانده است. می‌توانی دوباره پایان را بزنی یا ادامه بدهی."_s;
    next.messageToken += 1;
    emitState(std::move(next));
}

QCoro::Task<> FitnessWalkingBloc::cancel()
{
    if (state().isBusy)
        co_return;
    {
        FitnessWalkingState next = state();
        next.isBusy = true;
        emitState(std::move(next));
    }
    const auto coordinator = _coordinator;
    try {
        WalkingTrackingSnapshot after = co_await coordinator->cancel();
        if (isClosed())
            co_return;
        // The baseline is dropped only after the coordinator has cancelled. If that call throws,
        // the walk keeps its baseline and its count, and only isBusy is released.
        setBaseline(std::nullopt);
        FitnessWalkingState next = state();
        next.snapshot = std::move(after);
        next.liveSteps = 0;
        next.completedSession.reset();
        next.isBusy = false;
        next.message = u"پیاده‌روی ذخیره نشد."_s;
        next.messageToken += 1;
        emitState(std::move(next));
    } catch (...) {
        if (!isClosed()) {
            FitnessWalkingState next = state();
            next.isBusy = false;
            emitState(std::move(next));
        }
    }
}

void FitnessWalkingBloc::snapshot(WalkingTrackingSnapshot snapshot)
{
    FitnessWalkingState next = state();
    // Every snapshot with this code raises the token, even if the same text is already showing.
    // One without it clears the error, so the notice goes away once the platform reports normally
    // again.
    if (snapshot.errorCode == u"locationUnavailable"_s) {
        next.availability = WalkingTrackingAvailability::locationServicesDisabled;
        next.errorMessage = u"موقعیت گوشی در دسترس نیست. موقعیت مکانی را روشن کن و ادامه بده."_s;
        next.messageToken += 1;
    } else {
        next.errorMessage.reset();
    }
    next.snapshot = std::move(snapshot);
    emitState(std::move(next));
}

QCoro::Task<> FitnessWalkingBloc::stepReading(StepCounterReading reading)
{
    // A reading counts only with a date, a step value, a baseline and a tracked walk. Readings
    // from a civil day before the baseline's day are dropped below.
    if (!_baseline || !state().isTracking() || !reading.date || !reading.steps)
        co_return;
    const WalkingStepBaseline baseline = *_baseline;
    const qint64 day = fitnessCivilDay(*reading.date);
    const qint64 baselineDay = fitnessCivilDay(baseline.day);
    if (day < baselineDay)
        co_return;
    if (day == baselineDay) {
        FitnessWalkingState next = state();
        // On the baseline's own day the difference is enough: with a baseline of 4000, a reading
        // of 4250 gives 250, and a reading of 3900 gives 0 instead of a negative count.
        next.liveSteps = std::clamp<qint64>(*reading.steps - baseline.steps, 0, walkingStepCeiling);
        emitState(std::move(next));
        co_return;
    }
    // On a later day the coordinator works out the total, which takes an await. The generation is
    // noted first: if it is 3 here and a cancel raises it to 4 meanwhile, the result belongs to a
    // walk that is gone and is dropped.
    const quint64 generation = _baselineGeneration;
    const auto coordinator = _coordinator;
    qint64 steps = 0;
    try {
        steps = co_await coordinator->calculateSessionSteps(baseline);
    } catch (...) {
        co_return;
    }
    if (isClosed() || generation != _baselineGeneration || !state().isTracking())
        co_return;
    FitnessWalkingState next = state();
    next.liveSteps = steps;
    emitState(std::move(next));
}

} // namespace vevuvi
