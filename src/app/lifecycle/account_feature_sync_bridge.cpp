/*
 * Runs a refresh callback after a sync pass has succeeded for the account this widget was made
 * for. The feed translates the manager's progress reports into passes, onPass drops those that are
 * unfinished, failed, repeated or for another account, and a zero timer runs the refresh on a
 * later turn of the event loop. The account is checked again at that point because it may have
 * changed in between.
 */
#include "app/lifecycle/account_feature_sync_bridge.h"

#include "core/sync/interim_sync_manager.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class InterimSyncFeed final : public AccountSyncFeed {
public:
    explicit InterimSyncFeed(std::shared_ptr<interim_sync::SyncManager> manager) : _manager(std::move(manager)) {}

    std::optional<QString> activeUserId() const override { return _manager->activeAccountUserId(); }

    Subscription subscribe(std::function<void(const AccountSyncPass &)> onPass) override
    {
        // Forwards each progress report, also those of a pass still running; the receiver does the
        // filtering. Partial success counts as success.
        return _manager->changes([onPass = std::move(onPass)](const interim_sync::SyncProgress &progress) {
            AccountSyncPass pass;
            pass.succeeded = progress.status == interim_sync::SyncStatus::succeeded
                             || progress.status == interim_sync::SyncStatus::partiallySucceeded;
            pass.startedAt = progress.startedAt;
            pass.finishedAt = progress.finishedAt;
            pass.status = enumName(progress.status);
            onPass(pass);
        });
    }

private:
    std::shared_ptr<interim_sync::SyncManager> _manager;
};

} // namespace

std::shared_ptr<AccountSyncFeed> AccountSyncFeed::of(std::shared_ptr<interim_sync::SyncManager> manager)
{
    // A null manager gives a null feed, with which the bridge merely shows its child.
    if (!manager)
        return nullptr;
    return std::make_shared<InterimSyncFeed>(std::move(manager));
}

bool shouldRefreshAccountAfterSync(const std::optional<QString> &activeUserId, const QString &userId,
                                   const AccountSyncPass &pass)
{
    // An empty activeUserId equals no user, so nothing is refreshed while no account is active.
    return pass.succeeded && pass.finishedAt.has_value() && activeUserId == userId;
}

AccountFeatureSyncBridge::AccountFeatureSyncBridge(std::shared_ptr<AccountSyncFeed> feed, QString userId,
                                                   std::function<void()> onRefresh, QWidget *child, QWidget *parent)
    : QWidget(parent), _feed(std::move(feed)), _userId(std::move(userId)), _onRefresh(std::move(onRefresh)),
      _child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the child to the layout also makes the bridge its parent and therefore its owner.
    layout->addWidget(child);
    // The callback holds a plain this, so the subscription is a member and shares the bridge's
    // lifetime.
    if (_feed)
        _subscription = _feed->subscribe([this](const AccountSyncPass &pass) { onPass(pass); });
}

void AccountFeatureSyncBridge::onPass(const AccountSyncPass &pass)
{
    if (!shouldRefreshAccountAfterSync(_feed->activeUserId(), _userId, pass))
        return;
    // Identifies one pass: a start of 1000, an end of 2500 and the status text "succeeded" give
    // "1000:2500:succeeded". A missing start counts as 0.
    const QString key = u"%1:%2:%3"_s.arg(pass.startedAt ? pass.startedAt->microsecondsSinceEpoch() : 0)
                            .arg(pass.finishedAt ? pass.finishedAt->microsecondsSinceEpoch() : 0)
                            .arg(pass.status);
    if (key == _lastKey)
        return;
    // Stored before the timer fires, so a second report of the same pass in the meantime schedules
    // no second refresh.
    _lastKey = key;
    QPointer<AccountFeatureSyncBridge> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || self->_feed->activeUserId() != self->_userId)
            return;
        if (self->_onRefresh)
            self->_onRefresh();
    });
}

} // namespace vevuvi
