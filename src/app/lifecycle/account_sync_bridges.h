#pragma once

#include "core/connectivity/sync_progress.h"
#include "core/datetime/date_time.h"
#include "core/shared/broadcast.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class SyncManager;

// What the bridges read of the sync engine: the account it serves and its progress.
class AccountSyncSource {
public:
    virtual ~AccountSyncSource();

    // None while paused for a guest or during an account switch.
    virtual std::optional<QString> activeAccountUserId() const = 0;
    virtual Broadcast<SyncProgress> &changes() = 0;
};

// The engine itself as an AccountSyncSource.
class SyncManagerAccountSource final : public AccountSyncSource {
public:
    explicit SyncManagerAccountSource(std::shared_ptr<SyncManager> manager);

    std::optional<QString> activeAccountUserId() const override;
    Broadcast<SyncProgress> &changes() override;
    const std::shared_ptr<SyncManager> &manager() const noexcept { return _manager; }

private:
    std::shared_ptr<SyncManager> _manager;
};

// True when a finished pass of the active account that brought the server's changes (it
// succeeded, partly succeeded or waits to send a change again) is the given user's.
bool shouldRefreshAccountAfterSync(const std::optional<QString> &activeUserId, const QString &userId,
                                   const SyncProgress &progress);

// Tells one finished pass from another: start and finish in microseconds since the epoch
// (0 for none) and the status name, joined by ":".
QString syncRefreshKey(const SyncProgress &progress);

// Shows its child unchanged and, once per distinct finished pass of its account that calls
// for a refresh, acts after the current frame, if it still exists and its account is still
// the engine's.
class AccountSyncBridge : public QWidget {
    Q_OBJECT

public:
    ~AccountSyncBridge() override;

    // As a rebuild with these inputs: another source or user cancels the subscription,
    // forgets the last pass and subscribes again.
    void setSync(std::shared_ptr<AccountSyncSource> sync, QString userId);
    void setSync(std::shared_ptr<SyncManager> manager, QString userId);

    const QString &userId() const noexcept { return _userId; }
    QWidget *child() const noexcept { return _child; }

protected:
    // Takes the child over.
    AccountSyncBridge(std::shared_ptr<AccountSyncSource> sync, QString userId, QWidget *child, QWidget *parent);

    virtual void refresh() = 0;

private:
    void subscribe();
    void onProgress(const SyncProgress &progress);

    std::shared_ptr<AccountSyncSource> _sync;
    QString _userId;
    QPointer<QWidget> _child;
    Subscription _subscription;
    std::optional<QString> _lastKey;
};

// Reloads one feature page after a sync: its callback gets the bridge, from which the page's
// own state machines are reached.
class AccountFeatureSyncBridge final : public AccountSyncBridge {
    Q_OBJECT

public:
    using Refresh = std::function<void(QWidget *context)>;

    AccountFeatureSyncBridge(std::shared_ptr<AccountSyncSource> sync, QString userId, Refresh onRefresh, QWidget *child,
                             QWidget *parent = nullptr);
    AccountFeatureSyncBridge(std::shared_ptr<SyncManager> manager, QString userId, Refresh onRefresh, QWidget *child,
                             QWidget *parent = nullptr);

protected:
    void refresh() override;

private:
    Refresh _onRefresh;
};

// Above every account screen: after a sync of the account, reloads the account's screens
// through their state machines (the shell's scope sends each listed machine its step).
class AccountSyncRefreshBridge final : public AccountSyncBridge {
    Q_OBJECT

public:
    using Reload = std::function<void(const QString &userId)>;

    AccountSyncRefreshBridge(std::shared_ptr<AccountSyncSource> sync, QString userId, Reload reload, QWidget *child,
                             QWidget *parent = nullptr);
    AccountSyncRefreshBridge(std::shared_ptr<SyncManager> manager, QString userId, Reload reload, QWidget *child,
                             QWidget *parent = nullptr);

protected:
    void refresh() override;

private:
    Reload _reload;
};

} // namespace vevuvi
