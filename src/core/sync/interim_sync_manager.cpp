/*
 * Implements a sync manager that only remembers the active account, and a service that tells it
 * whether the window is in front. start() and stop() are guarded by one flag, so repeated calls do
 * nothing.
 */
#include "core/sync/interim_sync_manager.h"

#include "core/shared/window_lifecycle.h"

namespace vevuvi {
namespace interim_sync {

SyncManager::SyncManager() = default;
SyncManager::~SyncManager() = default;

QCoro::Task<bool> SyncManager::activateAccount(QString userId)
{
    // A blank id is refused and leaves the former account active. An accepted id is stored as
    // given, with its surrounding spaces.
    if (userId.trimmed().isEmpty())
        co_return false;
    _activeUserId = userId;
    co_return true;
}

QCoro::Task<void> SyncManager::deactivateAccount()
{
    _activeUserId.reset();
    co_return;
}

QCoro::Task<void> SyncManager::prepareForAccountSwitch()
{
    _activeUserId.reset();
    co_return;
}

QCoro::Task<SyncProgress> SyncManager::synchronize()
{
    // Returns a default progress, idle and without times, and sends nothing to the listeners of
    // changes().
    co_return SyncProgress{};
}

void SyncManager::dispose()
{
    _progress.close();
}

Subscription SyncManager::changes(std::function<void(const SyncProgress &)> onProgress)
{
    return _progress.listen(std::move(onProgress));
}

BackgroundSyncService::BackgroundSyncService(std::shared_ptr<SyncManager> manager,
                                             std::shared_ptr<NetworkInfo> networkInfo,
                                             std::shared_ptr<WindowLifecycle> lifecycle)
    : _manager(std::move(manager)), _networkInfo(std::move(networkInfo)), _lifecycle(std::move(lifecycle))
{
}

BackgroundSyncService::~BackgroundSyncService() = default;

QCoro::Task<void> BackgroundSyncService::start()
{
    if (_started)
        co_return;
    _started = true;
    _manager->initialize();
    const std::optional<AppLifecycleState> state = _lifecycle ? _lifecycle->currentState() : std::nullopt;
    if (!state || *state == AppLifecycleState::resumed)
        _manager->setForeground(true);
    if (_lifecycle) {
        // The callback holds the manager itself rather than the service, so it does not depend on
        // the service's lifetime.
        _lifecycleSubscription = _lifecycle->observe([manager = _manager](AppLifecycleState next) {
            manager->setForeground(next == AppLifecycleState::resumed);
        });
    }
}

QCoro::Task<void> BackgroundSyncService::stop()
{
    if (!_started)
        co_return;
    _started = false;
    // Cancelled before the manager is told it is in the background, so a later window event can't
    // put it back in front.
    _lifecycleSubscription.cancel();
    _manager->setForeground(false);
}

} // namespace interim_sync
} // namespace vevuvi
