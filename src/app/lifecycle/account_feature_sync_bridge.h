#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/broadcast.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

namespace interim_sync {
class SyncManager;
}

// One reported sync pass as the account bridges read it.
struct AccountSyncPass {
    // Succeeded or partially succeeded.
    bool succeeded = false;
    std::optional<DateTime> startedAt;
    std::optional<DateTime> finishedAt;
    // The status name, part of the pass's key.
    QString status;
};

// The sync engine as the account bridges see it: whose account it serves and every pass it
// reports.
class AccountSyncFeed {
public:
    virtual ~AccountSyncFeed() = default;
    virtual std::optional<QString> activeUserId() const = 0;
    [[nodiscard]] virtual Subscription subscribe(std::function<void(const AccountSyncPass &)> onPass) = 0;

    // The feed of the shell's sync manager.
    static std::shared_ptr<AccountSyncFeed> of(std::shared_ptr<interim_sync::SyncManager> manager);
};

// True when the pass brought the account's changes: it succeeded (or partly), it has ended and
// the engine serves `userId`.
bool shouldRefreshAccountAfterSync(const std::optional<QString> &activeUserId, const QString &userId,
                                   const AccountSyncPass &pass);

// Draws its child unchanged; after each sync pass that brought changes for its account it
// calls `onRefresh` once per pass, after the current frame, while it is still shown for that
// account.
class AccountFeatureSyncBridge final : public QWidget {
    Q_OBJECT

public:
    AccountFeatureSyncBridge(std::shared_ptr<AccountSyncFeed> feed, QString userId, std::function<void()> onRefresh,
                             QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const noexcept { return _child; }

private:
    void onPass(const AccountSyncPass &pass);

    std::shared_ptr<AccountSyncFeed> _feed;
    QString _userId;
    std::function<void()> _onRefresh;
    QWidget *_child;
    Subscription _subscription;
    QString _lastKey;
};

} // namespace vevuvi
