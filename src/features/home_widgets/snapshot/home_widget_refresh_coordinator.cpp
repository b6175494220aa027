/*
 * Decides when the widget snapshot is rebuilt and carries out the rebuild. Changes told by the
 * watches, the retry timer and the midnight timer go through `requestRefresh`, which leads to
 * `refresh`; `activate` awaits `refresh` directly. `refresh` hands the account id to the runner,
 * and `pass` builds and publishes for that id. An account can change while a pass is suspended, so
 * the pass compares its id with `_userId` before it publishes. Timers and watches hold only weak
 * pointers and do nothing once the coordinator is gone.
 */
#include "features/home_widgets/snapshot/home_widget_refresh_coordinator.h"

#include "features/home_widgets/domain/home_widget_platform_bridge.h"
#include "features/home_widgets/snapshot/home_widget_snapshot_builder.h"

#include "core/shared/spawn.h"

namespace vevuvi {

HomeWidgetRefreshCoordinator::HomeWidgetRefreshCoordinator(std::shared_ptr<HomeWidgetSnapshotBuilder> builder,
                                                           std::shared_ptr<HomeWidgetPlatformBridge> bridge,
                                                           std::shared_ptr<TimerSource> timers,
                                                           std::function<DateTime()> localNow,
                                                           HomeWidgetLiveDataSubscriber subscribe)
    : _builder(std::move(builder)),
      _bridge(std::move(bridge)),
      _timers(std::move(timers)),
      _localNow(std::move(localNow)),
      _subscribe(std::move(subscribe))
{
}

HomeWidgetRefreshCoordinator::~HomeWidgetRefreshCoordinator()
{
    dispose();
}

QCoro::Task<void> HomeWidgetRefreshCoordinator::activate(QString userId)
{
    const QString id = userId.trimmed();
    if (id.isEmpty()) {
        QCoro::Task<void> deactivating = deactivate();
        co_await std::move(deactivating);
        co_return;
    }
    // Activating the account that is already followed skips the set-up and only refreshes. After
    // `dispose` the flag is down, so the same id sets up its watches and midnight timer again.
    if (_userId != id || !_subscribed) {
        if (_userId && *_userId != id) {
            // A failed clearing leaves the earlier account followed.
            std::shared_ptr<HomeWidgetPlatformBridge> bridge = _bridge;
            QCoro::Task<void> clearing = bridge->clearSnapshot();
            co_await std::move(clearing);
        }
        // The new account starts with a full retry ladder, and the earlier watches end before the
        // id changes.
        _retryTimer.reset();
        _retryIndex = 0;
        cancelWatches();
        _userId = id;
        subscribe();
        _subscribed = true;
        scheduleDateBoundaryRefresh();
    }
    QCoro::Task<void> refreshing = refresh();
    co_await std::move(refreshing);
}

QCoro::Task<void> HomeWidgetRefreshCoordinator::deactivate()
{
    // Reset before anything is awaited, so that a pass still building finds another id when it
    // resumes and does not publish over the cleared file.
    _userId.reset();
    _subscribed = false;
    cancelTimers();
    _retryIndex = 0;
    // The local copy keeps the bridge alive while the clearing is suspended. No member is touched
    // after the `co_await`.
    std::shared_ptr<HomeWidgetPlatformBridge> bridge = _bridge;
    QCoro::Task<void> clearing = bridge->clearSnapshot();
    cancelWatches();
    co_await std::move(clearing);
}

void HomeWidgetRefreshCoordinator::requestRefresh(bool immediate)
{
    if (!_userId)
        return;
    // Dropping the pending timer restarts the quiet time: changes at 0, 100 and 200 ms give one
    // refresh at 460 ms. An immediate request drops it too, as its own refresh covers the waiting
    // change.
    _debounceTimer.reset();
    std::weak_ptr<HomeWidgetRefreshCoordinator> weak = weak_from_this();
    auto start = [weak] {
        if (std::shared_ptr<HomeWidgetRefreshCoordinator> self = weak.lock())
            spawnReported(self->refresh());
    };
    if (immediate) {
        start();
        return;
    }
    _debounceTimer = _timers->startOneShot(debounce, std::move(start));
}

QCoro::Task<void> HomeWidgetRefreshCoordinator::refresh()
{
    if (!_userId)
        co_return;
    // Named, not temporaries of the co_await: the compiler must destroy each exactly once.
    std::weak_ptr<HomeWidgetRefreshCoordinator> weak = weak_from_this();
    // `self` is held until the pass ends, so the members stay valid across its suspensions.
    // Between passes only the weak pointer remains, and the runner does not keep the coordinator
    // alive.
    auto runPass = [weak](QString userId) -> QCoro::Task<void> {
        std::shared_ptr<HomeWidgetRefreshCoordinator> self = weak.lock();
        if (!self)
            co_return;
        QCoro::Task<void> passing = self->pass(std::move(userId));
        co_await std::move(passing);
    };
    auto proceed = [weak] { return !weak.expired(); };
    QCoro::Task<void> running = _runner.run(*_userId, std::move(runPass), std::move(proceed));
    co_await std::move(running);
}

QCoro::Task<void> HomeWidgetRefreshCoordinator::pass(QString userId)
{
    // An empty `_userId` differs from every id, so this also stops a pass that begins after
    // `deactivate`.
    if (_userId != userId)
        co_return;
    std::shared_ptr<HomeWidgetSnapshotBuilder> builder = _builder;
    std::shared_ptr<HomeWidgetPlatformBridge> bridge = _bridge;
    try {
        if (!bridge->hasReader()) {
            // No provider reads the file: nothing is built, and a file left from before goes.
            _retryTimer.reset();
            _retryIndex = 0;
            QCoro::Task<void> clearing = bridge->clearSnapshot();
            co_await std::move(clearing);
            co_return;
        }
        QCoro::Task<HomeWidgetSnapshot> building = builder->build(userId);
        const HomeWidgetSnapshot snapshot = co_await std::move(building);
        // The account may have changed during the build; without this check the earlier account's
        // records would be written for the new one.
        if (_userId != userId)
            co_return;
        QCoro::Task<void> publishing = bridge->publishSnapshot(snapshot.toJsonText());
        co_await std::move(publishing);
        // An incomplete snapshot is published all the same, so the sections that are ready show
        // while the retry waits. A complete one ends the retries and restores the full ladder.
        if (snapshot.hasPendingData()) {
            scheduleRetry();
        } else {
            _retryTimer.reset();
            _retryIndex = 0;
        }
    } catch (...) {
        // Failures of clearing, building and publishing end here and do not reach whoever awaits
        // `refresh`.
        scheduleRetry();
    }
}

void HomeWidgetRefreshCoordinator::scheduleRetry()
{
    // A retry already waiting is kept, so failing passes started by changes in the meantime
    // neither postpone it nor use up a step.
    if (!_userId || (_retryTimer && _retryTimer->isActive()))
        return;
    // The waits are 1, 3, 8, 20, 45 and 120 s, 197 s together. After the sixth no further retry is
    // set until the index is reset, but changes and midnight still start a refresh.
    if (_retryIndex >= int(retryLadder.size()))
        return;
    const Duration delay = retryLadder.at(_retryIndex++);
    std::weak_ptr<HomeWidgetRefreshCoordinator> weak = weak_from_this();
    _retryTimer = _timers->startOneShot(delay, [weak] {
        if (std::shared_ptr<HomeWidgetRefreshCoordinator> self = weak.lock())
            self->requestRefresh(true);
    });
}

void HomeWidgetRefreshCoordinator::scheduleDateBoundaryRefresh()
{
    _dateTimer.reset();
    const DateTime now = _localNow ? _localNow() : DateTime::now();
    const DateTime nextMidnight = DayBoundary::forDate(now).endExclusive();
    // At 22:30:00 on an ordinary day the delay is 1 h 30 min and 2 s. The margin puts the
    // callback's own clock reading past midnight, so that it finds the new day.
    const Duration delay = nextMidnight.difference(now) + afterMidnight;
    std::weak_ptr<HomeWidgetRefreshCoordinator> weak = weak_from_this();
    _dateTimer = _timers->startOneShot(delay, [weak] {
        std::shared_ptr<HomeWidgetRefreshCoordinator> self = weak.lock();
        if (!self)
            return;
        // The watches are started anew because their day is given at the start. The timer fires
        // once, so the callback also has to set the next midnight's.
        self->cancelWatches();
        if (self->_userId) {
            self->subscribe();
            self->requestRefresh(true);
            self->scheduleDateBoundaryRefresh();
        }
    });
}

void HomeWidgetRefreshCoordinator::subscribe()
{
    if (!_subscribe)
        return;
    const DateTime now = _localNow ? _localNow() : DateTime::now();
    std::weak_ptr<HomeWidgetRefreshCoordinator> weak = weak_from_this();
    // The lists a watch tells as it starts are what the refresh that follows reads anyway.
    _startingWatches = true;
    // Kept apart from `_watches` until the subscriber has returned. The flag is lowered on the
    // throwing path too; left up, it would silence every later change.
    std::vector<WatchHandle> started;
    try {
        started = _subscribe(DayBoundary::forDate(now).start(), [weak] {
            std::shared_ptr<HomeWidgetRefreshCoordinator> self = weak.lock();
            if (self && !self->_startingWatches)
                self->requestRefresh();
        });
    } catch (...) {
        _startingWatches = false;
        throw;
    }
    _startingWatches = false;
    // Ends the earlier set before the new one takes its place, so that a change is not told by
    // both.
    cancelWatches();
    _watches = std::move(started);
}

void HomeWidgetRefreshCoordinator::cancelWatches()
{
    // Emptied first: a watch ending may call back into the coordinator.
    std::vector<WatchHandle> ending;
    ending.swap(_watches);
    ending.clear();
}

void HomeWidgetRefreshCoordinator::cancelTimers()
{
    _debounceTimer.reset();
    _retryTimer.reset();
    _dateTimer.reset();
}

// `_userId` stays set, since the file still holds that account's snapshot. Repeated calls do no
// harm: there is nothing left to stop.
void HomeWidgetRefreshCoordinator::dispose()
{
    cancelTimers();
    cancelWatches();
    _subscribed = false;
}

} // namespace vevuvi
