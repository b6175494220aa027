#pragma once

#include "core/connectivity/sync_progress_source.h"
#include "core/datetime/date_time.h"
#include "core/shared/broadcast.h"
#include "core/shared/shared_future.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class LocalSyncObserver;
class NetworkInfo;
class SyncAccountDataMigrator;
class SyncAccountScopeStore;
class SyncPullService;
class SyncQueue;
class SyncRemoteDataSource;
class SyncRevisionSource;
class SyncRevisionWatch;
class SyncWorker;
class Timer;
class TimerSource;
struct SyncPullSummary;
struct SyncWorkerResult;

// How a pass that ran to its end went: succeeded without failures; waiting when every failure
// is a change that will be sent again (its attempts have not run out); otherwise partly
// succeeded when anything went through, else failed.
SyncStatus statusOfPass(const SyncWorkerResult &pushed, const SyncPullSummary &pulled);

// What the manager drives.
struct SyncManagerParts {
    std::shared_ptr<SyncAccountScopeStore> scopeStore;
    std::shared_ptr<SyncAccountDataMigrator> migrator;
    std::shared_ptr<LocalSyncObserver> observer;
    std::shared_ptr<NetworkInfo> networkInfo;
    std::shared_ptr<ClockService> clock;
    std::shared_ptr<SyncPullService> pull;
    std::shared_ptr<SyncQueue> queue;
    std::shared_ptr<SyncRemoteDataSource> remote;
    std::shared_ptr<SyncRevisionSource> revisions;
    std::shared_ptr<SyncWorker> worker;
    std::shared_ptr<TimerSource> timers;
};

// The one entry point of the sync engine: binds it to the signed-in account, runs passes
// (a push, then a pull) one at a time and reports their progress. Local changes start a pass
// 750 ms after the last one; a revision announced by the server above the last one pulled
// starts one at once while the window is in the foreground. Account transitions run one after
// another. Each pass and activation belongs to the account binding it started under: after an
// account switch, a deactivation or dispose() it writes and reports nothing more.
class SyncManager final : public SyncProgressSource, public std::enable_shared_from_this<SyncManager> {
public:
    static constexpr auto localSyncDelay = std::chrono::milliseconds(750);
    static constexpr auto switchDeadline = std::chrono::seconds(4);

    static constexpr const char16_t *offlineMessage = u"اتصال شبکه در دسترس نیست؛ تغییرات محلی حفظ شدند.";
    static constexpr const char16_t *sessionMessage =
        u"نشست حساب برای همگام‌سازی معتبر نیست.";
    static constexpr const char16_t *conflictsMessageSuffix = u" تعارض برای بررسی نگه داشته شد.";
    static constexpr const char16_t *foreignDataMessage =
        u"داده‌های محلی این نصب به حساب دیگری تعلق دارند؛ همگام‌سازی برای جلوگیری از اختلاط حساب‌ها متوقف شد.";
    static constexpr const char16_t *signInMessage =
        u"برای همگام‌سازی، ورود به حساب تارنل لازم است.";
    static constexpr const char16_t *switchingMessage = u"حساب فعال در حال تغییر است.";
    static constexpr const char16_t *switchTimeoutMessage =
        u"Account-bound sync work did not stop before the switch deadline.";

    explicit SyncManager(SyncManagerParts parts);
    ~SyncManager() override;
    SyncManager(const SyncManager &) = delete;
    SyncManager &operator=(const SyncManager &) = delete;

    SyncProgress currentProgress() const override { return _progress; }
    const SyncProgress &progress() const noexcept { return _progress; }
    bool isPaused() const override { return _paused; }
    Broadcast<SyncProgress> &changes() override { return _changes; }

    const std::optional<QString> &activeAccount() const noexcept { return _account; }
    qint64 lastKnownRevision() const noexcept { return _lastKnownRevision; }
    bool isForeground() const noexcept { return _foreground; }
    bool isWatchingRevisions() const noexcept { return bool(_watch); }
    bool isDisposed() const noexcept { return _disposed; }
    bool isPassRunning() const noexcept { return _running.has_value(); }

    // Recovers interrupted queue operations; the first call also turns the observer's queued
    // signals into local syncs.
    QCoro::Task<void> initialize();
    // One pass and its final progress; while a pass runs, that pass. Never throws.
    QCoro::Task<SyncProgress> synchronize();
    // None keeps the last message.
    void pause(std::optional<QString> message = std::nullopt);
    void resume();
    void setForeground(bool foreground);

    // True when the engine now serves the account. A blank id gives false at once; a second
    // call for the account being activated joins the first.
    QCoro::Task<bool> activateAccount(QString userId);
    QCoro::Task<void> deactivateAccount();
    // Before the store switches accounts: forgets the account, cancels the requests and waits
    // (at most 4 s) for the revision watch, the observer and the running pass to stop.
    QCoro::Task<void> prepareForAccountSwitch();
    // Once: stops everything and closes `changes`.
    void dispose();

private:
    struct Activation {
        QString userId;
        SharedFuture<bool> result;
    };

    QCoro::Task<SyncProgress> runPass(std::uint64_t epoch);
    QCoro::Task<bool> runActivation(SharedFuture<void> previous, QString userId);
    QCoro::Task<void> runDeactivation(SharedFuture<void> previous);
    QCoro::Task<void> waitForWorkToStop();
    // Chains the transition after the current chain; the chain swallows its error.
    template <typename T>
    void chain(const SharedFuture<T> &transition);

    void emitProgress(SyncProgress progress);
    void unbindAccount();
    void scheduleLocalSync();
    void cancelLocalSync();
    void startRevisionWatchIfNeeded();
    QCoro::Task<void> stopRevisionWatch();
    void onRevision(qint64 revision);
    void afterPass();
    bool isCurrent(std::uint64_t epoch) const noexcept { return epoch == _epoch && !_disposed; }

    SyncManagerParts _parts;
    bool _paused = true;
    bool _disposed = false;
    bool _foreground = true;
    bool _initialized = false;
    std::optional<QString> _account;
    qint64 _lastKnownRevision = 0;
    // The highest revision announced while the running pass ran.
    qint64 _revisionDuringPass = 0;
    std::uint64_t _epoch = 0;
    std::optional<SharedFuture<SyncProgress>> _running;
    SharedFuture<void> _chain;
    std::optional<Activation> _activation;
    std::unique_ptr<Timer> _localSyncTimer;
    std::unique_ptr<SyncRevisionWatch> _watch;
    // The stop of the last watch (completed when none was stopped).
    SharedFuture<void> _watchStopping;
    Subscription _queuedSubscription;
    SyncProgress _progress;
    Broadcast<SyncProgress> _changes{BroadcastDelivery::sync};
};

} // namespace vevuvi
