/*
 * Decides when the sync manager runs a pass, from three triggers: a periodic timer, a delayed
 * timer after connectivity returns, and the window coming back to the front. start() initializes
 * the manager before it sets the timers, and stop() takes the triggers down again. The triggers
 * end in runPass(), which checks the started flag and the manager's pause state. Callbacks hold
 * only weak references, so a pending timer doesn't keep the service alive.
 */
#include "core/sync/background_sync_service.h"

#include "core/connectivity/network_info.h"
#include "core/errors/core_error.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/sync/sync_manager.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

BackgroundSyncService::BackgroundSyncService(std::shared_ptr<SyncManager> manager,
                                             std::shared_ptr<NetworkInfo> networkInfo,
                                             std::shared_ptr<WindowLifecycle> lifecycle,
                                             std::shared_ptr<TimerSource> timers, Duration period,
                                             Duration reconnectDelay)
    : _manager(std::move(manager)),
      _networkInfo(std::move(networkInfo)),
      _lifecycle(std::move(lifecycle)),
      _timers(std::move(timers)),
      _period(period),
      _reconnectDelay(reconnectDelay)
{
    // The checks read the members because the parameters have been moved from. A null lifecycle is
    // accepted and later counts as a window in front.
    requireNonNull(_manager, u"manager"_s);
    requireNonNull(_networkInfo, u"networkInfo"_s);
    requireNonNull(_timers, u"timers"_s);
}

BackgroundSyncService::~BackgroundSyncService() = default;

QCoro::Task<void> BackgroundSyncService::start()
{
    // The strong reference keeps the service alive while the coroutine is suspended, so the object
    // must be owned by a shared_ptr.
    const std::shared_ptr<BackgroundSyncService> self = shared_from_this();
    if (_started)
        co_return;
    // Set before the first suspension, so a second start() during initialization returns at once
    // instead of adding triggers twice.
    _started = true;
    std::weak_ptr<BackgroundSyncService> weak = weak_from_this();
    if (_lifecycle) {
        _lifecycleChanges = _lifecycle->changes().listen([weak](const AppLifecycleState &state) {
            if (const std::shared_ptr<BackgroundSyncService> service = weak.lock())
                service->didChangeAppLifecycleState(state);
        });
    }

    QCoro::Task<void> initializing = _manager->initialize();
    co_await std::move(initializing);
    // stop() may have run during initialization; going on would set timers that it has already
    // cleared.
    if (!_started)
        co_return;

    // Read after the wait, since the state may have changed meanwhile. With no known state the
    // window counts as in front.
    const std::optional<AppLifecycleState> state = _lifecycle ? _lifecycle->currentState() : std::nullopt;
    _manager->setForeground(!state || *state == AppLifecycleState::resumed);

    _periodic = _timers->startPeriodic(_period, [weak] {
        if (const std::shared_ptr<BackgroundSyncService> service = weak.lock())
            service->runPass();
    });
    _connectivity = _networkInfo->changes().listen([weak](const ConnectivitySnapshot &snapshot) {
        const std::shared_ptr<BackgroundSyncService> service = weak.lock();
        if (!service)
            return;
        if (snapshot.isOffline())
            service->_reconnect.reset();
        else
            service->scheduleReconnect();
    });
    // The first pass runs on: the caller goes on once the triggers are set.
    runPass();
}

QCoro::Task<void> BackgroundSyncService::stop()
{
    const std::shared_ptr<BackgroundSyncService> self = shared_from_this();
    if (!_started)
        co_return;
    // Cleared first, so a reconnectPass() still waiting for the network state finds the service
    // stopped and runs no pass.
    _started = false;
    _lifecycleChanges.cancel();
    _periodic.reset();
    _reconnect.reset();
    _connectivity.cancel();
    _manager->setForeground(false);
    co_return;
}

void BackgroundSyncService::didChangeAppLifecycleState(AppLifecycleState state)
{
    if (state == AppLifecycleState::resumed) {
        _manager->setForeground(true);
        runPass();
    } else {
        _manager->setForeground(false);
    }
}

void BackgroundSyncService::runPass()
{
    if (!_started || _manager->isPaused())
        return;
    spawnBestEffort(_manager->synchronize());
}

void BackgroundSyncService::scheduleReconnect()
{
    if (!_started || _manager->isPaused())
        return;
    // Each new report restarts the delay: with 1200 ms, reports at 0 and 500 ms lead to one pass
    // at 1700 ms.
    _reconnect.reset();
    std::weak_ptr<BackgroundSyncService> weak = weak_from_this();
    _reconnect = _timers->startOneShot(_reconnectDelay, [weak] {
        const std::shared_ptr<BackgroundSyncService> service = weak.lock();
        if (!service)
            return;
        service->_reconnect.reset();
        spawnBestEffort(service->reconnectPass());
    });
}

QCoro::Task<void> BackgroundSyncService::reconnectPass()
{
    const std::shared_ptr<BackgroundSyncService> self = shared_from_this();
    if (!_started || _manager->isPaused())
        co_return;
    // The network may have gone again during the delay, so the present state decides, not the
    // report that set the timer.
    const ConnectivitySnapshot snapshot = co_await _networkInfo->current();
    if (snapshot.hasNetworkInterface())
        runPass();
}

} // namespace vevuvi
