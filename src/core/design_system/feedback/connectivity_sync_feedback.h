#pragma once

#include "core/connectivity/connectivity_snapshot.h"
#include "core/connectivity/sync_progress.h"
#include "core/shared/broadcast.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace vevuvi {

class AppFeedbackHost;
class NetworkInfo;
class SyncProgressSource;
class Timer;
class TimerSource;

// Turns link changes and sync progress into pill messages and keeps the pill's persistent
// status ("آنلاین", "آفلاین", "در حال همگام‌سازی") current. Shows its child inside an
// AppFeedbackHost and draws nothing itself.
class ConnectivitySyncFeedback : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds startupWindowLength{7};

    // With no timers, Qt timers of this thread.
    ConnectivitySyncFeedback(std::shared_ptr<NetworkInfo> network, std::shared_ptr<SyncProgressSource> sync,
                             QWidget *child, std::shared_ptr<TimerSource> timers = {}, QWidget *parent = nullptr);
    ~ConnectivitySyncFeedback() override;

    AppFeedbackHost *feedbackHost() const noexcept { return _host; }
    const std::optional<ConnectivitySnapshot> &lastSnapshot() const noexcept { return _lastSnapshot; }
    const SyncProgress &lastProgress() const noexcept { return _lastProgress; }
    bool isStartupWindowOpen() const noexcept { return _startupWindow; }
    bool isStartupSyncing() const noexcept { return _startupSyncing; }
    bool isReconnectSyncing() const noexcept { return _reconnectSyncing; }
    bool isOfflineAnnounced() const noexcept { return _offlineAnnounced; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static QCoro::Task<> readInitialSnapshot(QPointer<ConnectivitySyncFeedback> self,
                                             std::shared_ptr<NetworkInfo> network);
    void onNetwork(const ConnectivitySnapshot &snapshot, bool initial);
    void onSync(const SyncProgress &progress);
    void publishPersistent();
    // Runs `show` on the next turn of the event loop, while this view still exists.
    void afterFrame(std::function<void()> show);

    std::shared_ptr<NetworkInfo> _network;
    std::shared_ptr<SyncProgressSource> _sync;
    std::shared_ptr<TimerSource> _timers;
    AppFeedbackHost *_host;
    std::optional<ConnectivitySnapshot> _lastSnapshot;
    SyncProgress _lastProgress;
    bool _startupWindow = true;
    bool _startupSyncing = false;
    bool _reconnectSyncing = false;
    bool _offlineAnnounced = false;
    std::unique_ptr<Timer> _startupTimer;
    Subscription _networkSubscription;
    Subscription _syncSubscription;
};

} // namespace vevuvi
