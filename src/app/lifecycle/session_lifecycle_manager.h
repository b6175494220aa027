#pragma once

#include "core/shared/broadcast.h"
#include "core/shared/window_lifecycle.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppBloc;
class BackgroundSyncService;
class BackupScheduler;
class PrivacyManager;

// Starts and stops the background sync triggers.
class BackgroundSyncControl {
public:
    virtual ~BackgroundSyncControl() = default;
    virtual QCoro::Task<void> start() = 0;
    virtual QCoro::Task<void> stop() = 0;

    static std::shared_ptr<BackgroundSyncControl> over(std::shared_ptr<BackgroundSyncService> service);
};

// Passes each new window lifecycle state on, once per change; the current one at start.
class AppLifecycleObserver {
public:
    AppLifecycleObserver(std::shared_ptr<WindowLifecycle> lifecycle, std::function<void(AppLifecycleState)> callback);

    void start();
    void stop();
    bool isStarted() const noexcept { return _started; }
    void didChangeAppLifecycleState(AppLifecycleState state);

private:
    std::shared_ptr<WindowLifecycle> _lifecycle;
    std::function<void(AppLifecycleState)> _callback;
    bool _started = false;
    std::optional<AppLifecycleState> _last;
    Subscription _subscription;
};

// Starts the services that run while the window is open, in order: privacy manager, backup
// scheduler, background sync, then the lifecycle observer feeding the app status machine.
// A failing background-sync start rolls the sync back but keeps the observer running, so
// the lock still engages.
class SessionLifecycleManager {
public:
    SessionLifecycleManager(std::shared_ptr<AppBloc> bloc, std::shared_ptr<WindowLifecycle> lifecycle,
                            std::shared_ptr<PrivacyManager> privacy, std::shared_ptr<BackupScheduler> backups,
                            std::shared_ptr<BackgroundSyncService> sync);
    SessionLifecycleManager(std::shared_ptr<AppBloc> bloc, std::shared_ptr<WindowLifecycle> lifecycle,
                            std::shared_ptr<PrivacyManager> privacy, std::shared_ptr<BackupScheduler> backups,
                            std::shared_ptr<BackgroundSyncControl> sync);

    QCoro::Task<void> start();
    QCoro::Task<void> stop();
    bool isStarted() const noexcept { return _started; }
    const AppLifecycleObserver &observer() const noexcept { return _observer; }

private:
    std::shared_ptr<PrivacyManager> _privacy;
    std::shared_ptr<BackupScheduler> _backups;
    std::shared_ptr<BackgroundSyncControl> _sync;
    AppLifecycleObserver _observer;
    bool _started = false;
};

} // namespace vevuvi
