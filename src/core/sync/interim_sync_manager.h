#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/broadcast.h"
#include "core/shared/enum_names.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class NetworkInfo;
class WindowLifecycle;

// Stand-ins used by the shell until it registers the engine itself.
namespace interim_sync {

enum class SyncStatus { idle, syncing, succeeded, partiallySucceeded, failed, paused, offline };

constexpr auto enumNameTable(SyncStatus)
{
    return enumNames(u"idle", u"syncing", u"succeeded", u"partiallySucceeded", u"failed", u"paused", u"offline");
}

struct SyncProgress {
    SyncStatus status = SyncStatus::idle;
    std::optional<DateTime> startedAt;
    std::optional<DateTime> finishedAt;
};

// The sync engine as the shell uses it. This stand-in remembers the active account and
// reports no progress: activating a non-blank id succeeds, a pass does nothing.
class SyncManager {
public:
    SyncManager();
    virtual ~SyncManager();
    SyncManager(const SyncManager &) = delete;
    SyncManager &operator=(const SyncManager &) = delete;

    virtual QCoro::Task<bool> activateAccount(QString userId);
    virtual QCoro::Task<void> deactivateAccount();
    virtual QCoro::Task<void> prepareForAccountSwitch();
    virtual QCoro::Task<SyncProgress> synchronize();
    virtual void initialize() {}
    virtual void setForeground(bool) {}
    virtual void dispose();

    const std::optional<QString> &activeAccountUserId() const noexcept { return _activeUserId; }
    [[nodiscard]] Subscription changes(std::function<void(const SyncProgress &)> onProgress);

protected:
    Broadcast<SyncProgress> &progress() noexcept { return _progress; }

private:
    std::optional<QString> _activeUserId;
    Broadcast<SyncProgress> _progress;
};

// Keeps the sync engine running while the window is open. This stand-in only tells the
// engine whether the window is in front.
class BackgroundSyncService {
public:
    BackgroundSyncService(std::shared_ptr<SyncManager> manager, std::shared_ptr<NetworkInfo> networkInfo,
                          std::shared_ptr<WindowLifecycle> lifecycle = nullptr);
    virtual ~BackgroundSyncService();

    virtual QCoro::Task<void> start();
    virtual QCoro::Task<void> stop();
    bool isStarted() const noexcept { return _started; }

private:
    std::shared_ptr<SyncManager> _manager;
    std::shared_ptr<NetworkInfo> _networkInfo;
    std::shared_ptr<WindowLifecycle> _lifecycle;
    Subscription _lifecycleSubscription;
    bool _started = false;
};

} // namespace interim_sync
} // namespace vevuvi
