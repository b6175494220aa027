/*
 * Turns the sync engine's progress reports into at most one refresh per finished pass. A progress
 * event comes in through the source's broadcast, is filtered by status, finish time and account,
 * and is compared with the key of the last accepted pass. One that gets through queues a
 * zero-delay timer, which checks the account again and then calls the subclass's refresh(). The
 * two concrete bridges differ only in the callback they run there. Replacing the source or the
 * user drops the subscription and the remembered key together, so the new pair starts fresh.
 */
#include "app/lifecycle/account_sync_bridges.h"

#include "core/errors/core_error.h"
#include "core/sync/sync_manager.h"

#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

AccountSyncSource::~AccountSyncSource() = default;

SyncManagerAccountSource::SyncManagerAccountSource(std::shared_ptr<SyncManager> manager) : _manager(std::move(manager))
{
    requireNonNull(_manager, u"manager"_s);
}

std::optional<QString> SyncManagerAccountSource::activeAccountUserId() const
{
    return _manager->activeAccount();
}

Broadcast<SyncProgress> &SyncManagerAccountSource::changes()
{
    return _manager->changes();
}

// An empty active id never equals a user id, not even an empty one, so nothing is refreshed while
// the engine serves no account.
bool shouldRefreshAccountAfterSync(const std::optional<QString> &activeUserId, const QString &userId,
                                   const SyncProgress &progress)
{
    // A pass that waits to send a change again still brought the server's changes.
    return (progress.status == SyncStatus::succeeded || progress.status == SyncStatus::partiallySucceeded
            || progress.status == SyncStatus::waiting)
           && progress.finishedAt.has_value() && activeUserId == userId;
}

// A pass without a start that finished two seconds after the epoch gives "0:2000000:" followed by
// the status name. The same pass reported again with another status therefore counts as a new one.
QString syncRefreshKey(const SyncProgress &progress)
{
    const auto micros = [](const std::optional<DateTime> &at) { return at ? at->microsecondsSinceEpoch() : qint64(0); };
    return u"%1:%2:%3"_s.arg(micros(progress.startedAt))
        .arg(micros(progress.finishedAt))
        .arg(enumName(progress.status));
}

AccountSyncBridge::AccountSyncBridge(std::shared_ptr<AccountSyncSource> sync, QString userId, QWidget *child,
                                     QWidget *parent)
    : QWidget(parent), _sync(std::move(sync)), _userId(std::move(userId)), _child(child)
{
    // Checked before subscribe(), which dereferences the source.
    requireNonNull(_sync, u"sync"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A null child leaves the bridge empty; otherwise the layout makes the bridge the child's
    // parent, and so its owner.
    if (child)
        layout->addWidget(child);
    subscribe();
}

AccountSyncBridge::~AccountSyncBridge() = default;

void AccountSyncBridge::setSync(std::shared_ptr<AccountSyncSource> sync, QString userId)
{
    requireNonNull(sync, u"sync"_s);
    if (sync == _sync && userId == _userId)
        return;
    // The old subscription ends before the fields change, so no report of the old source is judged
    // against the new user. The key goes too, because it describes a pass of the previous pair.
    _subscription.cancel();
    _lastKey.reset();
    _sync = std::move(sync);
    _userId = std::move(userId);
    subscribe();
}

void AccountSyncBridge::setSync(std::shared_ptr<SyncManager> manager, QString userId)
{
    // The same engine keeps its source, so only a change of user starts over.
    if (const auto *current = dynamic_cast<const SyncManagerAccountSource *>(_sync.get());
        current && current->manager() == manager) {
        // Passing the present source back makes the source comparison in the other overload
        // succeed, which leaves the user id to decide. A fresh wrapper would be a different
        // pointer and would force a new subscription even for the same engine.
        setSync(_sync, std::move(userId));
        return;
    }
    setSync(std::make_shared<SyncManagerAccountSource>(std::move(manager)), std::move(userId));
}

void AccountSyncBridge::subscribe()
{
    _subscription = _sync->changes().listen([this](const SyncProgress &progress) { onProgress(progress); });
}

void AccountSyncBridge::onProgress(const SyncProgress &progress)
{
    // Rejected reports leave the key untouched, so progress events in the middle of a pass don't
    // disturb the comparison with the last accepted one.
    if (!shouldRefreshAccountAfterSync(_sync->activeAccountUserId(), _userId, progress))
        return;
    QString key = syncRefreshKey(progress);
    if (_lastKey == key)
        return;
    // Stored before the timer fires, so a repeat of the same report arriving in between queues no
    // second refresh. It also stays stored if the later account check fails, so that report is not
    // tried again.
    _lastKey = std::move(key);
    // After the current frame; the account may have changed by then.
    QTimer::singleShot(0, this, [bridge = QPointer<AccountSyncBridge>(this)] {
        // Reads the source and user as they are when the timer fires, not as they were when it was
        // queued, so a setSync() in between is judged by its new values.
        if (!bridge || bridge->_sync->activeAccountUserId() != bridge->_userId)
            return;
        bridge->refresh();
    });
}

AccountFeatureSyncBridge::AccountFeatureSyncBridge(std::shared_ptr<AccountSyncSource> sync, QString userId,
                                                   Refresh onRefresh, QWidget *child, QWidget *parent)
    : AccountSyncBridge(std::move(sync), std::move(userId), child, parent), _onRefresh(std::move(onRefresh))
{
}

AccountFeatureSyncBridge::AccountFeatureSyncBridge(std::shared_ptr<SyncManager> manager, QString userId,
                                                   Refresh onRefresh, QWidget *child, QWidget *parent)
    : AccountFeatureSyncBridge(std::make_shared<SyncManagerAccountSource>(std::move(manager)), std::move(userId),
                               std::move(onRefresh), child, parent)
{
}

void AccountFeatureSyncBridge::refresh()
{
    // The callback may be empty here, unlike the reload of the other bridge, which is required.
    if (_onRefresh)
        _onRefresh(this);
}

AccountSyncRefreshBridge::AccountSyncRefreshBridge(std::shared_ptr<AccountSyncSource> sync, QString userId,
                                                   Reload reload, QWidget *child, QWidget *parent)
    : AccountSyncBridge(std::move(sync), std::move(userId), child, parent), _reload(std::move(reload))
{
    requireNonNull(_reload, u"reload"_s);
}

AccountSyncRefreshBridge::AccountSyncRefreshBridge(std::shared_ptr<SyncManager> manager, QString userId, Reload reload,
                                                   QWidget *child, QWidget *parent)
    : AccountSyncRefreshBridge(std::make_shared<SyncManagerAccountSource>(std::move(manager)), std::move(userId),
                               std::move(reload), child, parent)
{
}

void AccountSyncRefreshBridge::refresh()
{
    // Keeps the reload alive should a machine's handler replace this bridge.
    const Reload reload = _reload;
    reload(userId());
}

} // namespace vevuvi
