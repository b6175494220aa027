#pragma once

#include "core/shared/broadcast.h"
#include "core/sync/stored_sync_conflict.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace vevuvi {

class AppText;
class LoadingState;
class SyncConflictService;
class SyncConflictStore;
class SyncManager;

// The stored conflicts, one card each, with the two answers: take the server's version (after
// a confirmation) or keep this device's version (queued again, then a pass). The list follows
// the store; a resolved conflict leaves it by itself. Opened as a bottom sheet of 88 % of the
// window height.
class SyncConflictSheet : public QWidget {
    Q_OBJECT

public:
    static constexpr double heightFactor = 0.88;
    static constexpr int maxWidth = 640;

    SyncConflictSheet(std::shared_ptr<SyncManager> manager, std::shared_ptr<SyncConflictService> service,
                      std::shared_ptr<SyncConflictStore> store, QWidget *parent = nullptr);
    ~SyncConflictSheet() override;

    // Opens the sheet on the context's overlay host; completes when it closes.
    static QCoro::Task<void> show(QWidget *context, std::shared_ptr<SyncManager> manager,
                                  std::shared_ptr<SyncConflictService> service,
                                  std::shared_ptr<SyncConflictStore> store);

    // The card title of an entity type: the type's group name, else the type with every "_"
    // as a blank.
    static QString entityTitle(const QString &entityType);

    // The list as the store gave it last; none before its first value.
    const std::optional<QList<StoredSyncConflict>> &conflicts() const noexcept { return _conflicts; }
    LoadingState *loadingView() const noexcept { return _loading; }
    AppText *emptyView() const noexcept { return _empty; }
    QScrollArea *listView() const noexcept { return _scroll; }
    // The cards shown now, in the list's order.
    QList<QWidget *> cards() const;

    QSize sizeHint() const override;

private:
    void showConflicts(const QList<StoredSyncConflict> &conflicts);
    QWidget *buildCard(const StoredSyncConflict &conflict);
    // Still on screen: not destroyed and its surface not closed.
    bool isStillShown() const;
    void showResult(const QString &message);

    static QCoro::Task<void> keepLocal(QPointer<SyncConflictSheet> sheet, StoredSyncConflict conflict);
    static QCoro::Task<void> acceptRemote(QPointer<SyncConflictSheet> sheet, StoredSyncConflict conflict);
    // Asks before taking the server's version; true only on "تأیید".
    static QCoro::Task<bool> confirmRemote(QWidget *context, bool remoteDeleted);

    std::shared_ptr<SyncManager> _manager;
    std::shared_ptr<SyncConflictService> _service;
    std::shared_ptr<SyncConflictStore> _store;
    std::optional<QList<StoredSyncConflict>> _conflicts;
    LoadingState *_loading;
    AppText *_empty;
    QScrollArea *_scroll;
    QWidget *_listBody;
    QVBoxLayout *_listLayout;
    Subscription _watch;
};

} // namespace vevuvi
