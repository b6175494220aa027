/*
 * Starts and stops the session's services and forwards window state changes to the app's state
 * machine. A failure in the privacy or backup step ends the start and allows another try, while a
 * failure in background sync is reported only after the observer is running. The observer filters
 * out repeated states, then the manager's callback adds an event to the bloc if it still exists.
 * Services passed as null are skipped.
 */
#include "app/lifecycle/session_lifecycle_manager.h"

#include "app/state/app_bloc.h"
#include "core/backup/backup_scheduler.h"
#include "core/security/privacy_manager.h"
#include "core/sync/background_sync_service.h"

#include <QPointer>

namespace vevuvi {

AppLifecycleObserver::AppLifecycleObserver(std::shared_ptr<WindowLifecycle> lifecycle,
                                           std::function<void(AppLifecycleState)> callback)
    : _lifecycle(std::move(lifecycle)), _callback(std::move(callback))
{
}

void AppLifecycleObserver::start()
{
    if (_started)
        return;
    _started = true;
    if (!_lifecycle)
        return;
    // Subscribes before reading the current state, so a change between the two steps is not
    // missed. If both deliver the same state, the comparison with the last one drops the second.
    _subscription = _lifecycle->observe([this](AppLifecycleState state) { didChangeAppLifecycleState(state); });
    if (const std::optional<AppLifecycleState> current = _lifecycle->currentState())
        didChangeAppLifecycleState(*current);
}

void AppLifecycleObserver::stop()
{
    if (!_started)
        return;
    // The last state is kept, so a restart in that same state calls nothing; only a different
    // state gets through.
    _subscription.cancel();
    _started = false;
}

void AppLifecycleObserver::didChangeAppLifecycleState(AppLifecycleState state)
{
    if (_last == state)
        return;
    // Recorded before the callback runs, so a nested report of the same state is ignored.
    _last = state;
    if (_callback)
        _callback(state);
}

namespace {

class ServiceSyncControl final : public BackgroundSyncControl {
public:
    explicit ServiceSyncControl(std::shared_ptr<BackgroundSyncService> service) : _service(std::move(service)) {}
    QCoro::Task<void> start() override
    {
        QCoro::Task<void> starting = _service->start();
        co_await std::move(starting);
    }
    QCoro::Task<void> stop() override
    {
        QCoro::Task<void> stopping = _service->stop();
        co_await std::move(stopping);
    }

private:
    std::shared_ptr<BackgroundSyncService> _service;
};

} // namespace

std::shared_ptr<BackgroundSyncControl> BackgroundSyncControl::over(std::shared_ptr<BackgroundSyncService> service)
{
    // A null service gives a null control, which the manager treats as having no sync, rather than
    // a wrapper that would fail on its first call.
    if (!service)
        return nullptr;
    return std::make_shared<ServiceSyncControl>(std::move(service));
}

SessionLifecycleManager::SessionLifecycleManager(std::shared_ptr<AppBloc> bloc,
                                                 std::shared_ptr<WindowLifecycle> lifecycle,
                                                 std::shared_ptr<PrivacyManager> privacy,
                                                 std::shared_ptr<BackupScheduler> backups,
                                                 std::shared_ptr<BackgroundSyncService> sync)
    : SessionLifecycleManager(std::move(bloc), std::move(lifecycle), std::move(privacy), std::move(backups),
                              BackgroundSyncControl::over(std::move(sync)))
{
}

SessionLifecycleManager::SessionLifecycleManager(std::shared_ptr<AppBloc> bloc,
                                                 std::shared_ptr<WindowLifecycle> lifecycle,
                                                 std::shared_ptr<PrivacyManager> privacy,
                                                 std::shared_ptr<BackupScheduler> backups,
                                                 std::shared_ptr<BackgroundSyncControl> sync)
    : _privacy(std::move(privacy)),
      _backups(std::move(backups)),
      _sync(std::move(sync)),
      _observer(std::move(lifecycle), [weak = std::weak_ptr<AppBloc>(bloc)](AppLifecycleState state) {
          // The weak pointer keeps the observer from prolonging the bloc's life; states that
          // arrive after the bloc is gone are dropped.
          if (const std::shared_ptr<AppBloc> app = weak.lock())
              app->add(AppLifecycleChanged{state});
      })
{
}

QCoro::Task<void> SessionLifecycleManager::start()
{
    if (_started)
        co_return;
    // Set before the first await, so a second call made while this one is suspended returns at
    // once. That call does not wait for the services to be ready.
    _started = true;
    // Exceptions are stored and handled after the block because co_await is not allowed inside a
    // catch handler.
    std::exception_ptr failure;
    try {
        if (_privacy)
            co_await _privacy->start();
        if (_backups)
            _backups->initialize();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Clearing the flag lets a later start() try again; background sync has not been started
        // at this point.
        _started = false;
        _observer.stop();
        std::rethrow_exception(failure);
    }
    std::exception_ptr syncFailure;
    try {
        if (_sync)
            co_await _sync->start();
    } catch (...) {
        syncFailure = std::current_exception();
    }
    _observer.start();
    if (syncFailure) {
        // An error from the rollback is swallowed so that the caller sees the one that caused it.
        // The started flag stays set, because the observer is running, so stop() has to come
        // before another start().
        try {
            co_await _sync->stop();
        } catch (...) {
        }
        std::rethrow_exception(syncFailure);
    }
}

QCoro::Task<void> SessionLifecycleManager::stop()
{
    if (!_started)
        co_return;
    // Cleared before the await, so a second stop() meanwhile does nothing. The observer goes
    // first, so no state reaches the bloc while sync is stopping.
    _started = false;
    _observer.stop();
    if (_sync)
        co_await _sync->stop();
}

} // namespace vevuvi
