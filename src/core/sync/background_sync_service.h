#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/broadcast.h"
#include "core/shared/window_lifecycle.h"

#include <QCoroTask>

#include <chrono>
#include <memory>

namespace vevuvi {

class NetworkInfo;
class SyncManager;
class Timer;
class TimerSource;

// Sync passes nobody asked for: every 300 s, 1200 ms after the network returns (when still
// connected then) and when the window is resumed. Tells the manager whether the window is in
// the foreground, which starts and stops its revision watch. Nothing runs while the manager
// is paused.
class BackgroundSyncService final : public std::enable_shared_from_this<BackgroundSyncService> {
public:
    static constexpr auto defaultPeriod = std::chrono::seconds(300);
    static constexpr auto defaultReconnectDelay = std::chrono::milliseconds(1200);

    BackgroundSyncService(std::shared_ptr<SyncManager> manager, std::shared_ptr<NetworkInfo> networkInfo,
                          std::shared_ptr<WindowLifecycle> lifecycle, std::shared_ptr<TimerSource> timers,
                          Duration period = defaultPeriod, Duration reconnectDelay = defaultReconnectDelay);
    ~BackgroundSyncService();
    BackgroundSyncService(const BackgroundSyncService &) = delete;
    BackgroundSyncService &operator=(const BackgroundSyncService &) = delete;

    // Once until stop(): sets the triggers up and returns; the first pass runs on.
    QCoro::Task<void> start();
    QCoro::Task<void> stop();
    void didChangeAppLifecycleState(AppLifecycleState state);

    bool isStarted() const noexcept { return _started; }

private:
    void runPass();
    void scheduleReconnect();
    QCoro::Task<void> reconnectPass();

    std::shared_ptr<SyncManager> _manager;
    std::shared_ptr<NetworkInfo> _networkInfo;
    std::shared_ptr<WindowLifecycle> _lifecycle;
    std::shared_ptr<TimerSource> _timers;
    Duration _period;
    Duration _reconnectDelay;
    bool _started = false;
    std::unique_ptr<Timer> _periodic;
    std::unique_ptr<Timer> _reconnect;
    Subscription _connectivity;
    Subscription _lifecycleChanges;
};

} // namespace vevuvi
