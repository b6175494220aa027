#pragma once

#include "core/connectivity/sync_progress.h"
#include "core/shared/broadcast.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;

namespace vevuvi {

class AppDeferredBusyIndicator;
class AppIconButton;
class AppIconView;
class AppSwitch;
class AppText;
class CloudBackupBlocPort;
class CloudBackupTile;
struct CloudBackup;
template <typename T, typename Key>
class AppMotionEntityList;
class FileStorageBlocPort;
class SettingsBloc;
class SyncConflictStore;
class SyncProgressSource;

// The safety of the user's data: the sync engine's status with a sync now and the conflicts
// that wait, the cloud backups, the account's private files and the automatic local backup.
class BackupSettingsPage final : public QWidget {
    Q_OBJECT

public:
    struct Sync {
        std::shared_ptr<SyncProgressSource> progress;
        std::function<QCoro::Task<SyncProgress>()> synchronize;
        std::shared_ptr<SyncConflictStore> conflicts;
        // Opens the conflict sheet over the page.
        std::function<void(QWidget *context)> reviewConflicts;
    };

    BackupSettingsPage(std::shared_ptr<SettingsBloc> bloc, Sync sync, std::shared_ptr<CloudBackupBlocPort> cloud,
                       std::shared_ptr<FileStorageBlocPort> files = nullptr, QWidget *parent = nullptr);
    ~BackupSettingsPage() override;

    static QString statusTitle(SyncStatus status);
    // The status row's leading icon; none while syncing, when a progress ring stands there.
    static std::optional<QString> statusIconName(SyncStatus status);

    AppText *statusTitleText() const noexcept { return _statusTitle; }
    // The leading mark: the icon, hidden while syncing, and the ring, there only while syncing.
    AppIconView *statusIcon() const noexcept { return _statusIcon; }
    AppDeferredBusyIndicator *statusRing() const noexcept { return _statusRing; }
    AppText *statusSubtitleText() const noexcept { return _statusSubtitle; }
    AppIconButton *syncNowButton() const noexcept { return _syncNow; }
    AppText *conflictsText() const noexcept { return _conflictsText; }
    QAbstractButton *reviewButton() const noexcept { return _review; }
    AppText *cloudCreateSubtitle() const noexcept { return _cloudSubtitle; }
    QAbstractButton *createButton() const noexcept { return _create; }
    QAbstractButton *openFilesButton() const noexcept { return _openFiles; }
    // The create row's subtitle for the listed backups and the most that may be ready.
    static QString cloudCreateText(qsizetype listed, int maxReadyBackups);
    AppSwitch *autoBackupSwitch() const noexcept { return _autoBackup; }
    QWidget *cloudLoading() const noexcept { return _cloudLoading; }
    QWidget *cloudRetryButton() const noexcept { return _retry; }
    // Why the list could not be read, beside the retry while nothing is listed.
    AppText *cloudErrorText() const noexcept { return _cloudError; }
    // The rows of the listed backups, as built.
    QList<CloudBackupTile *> cloudTiles() const;
    // A row's two confirmations; each acts on yes only while the row lives.
    QCoro::Task<void> confirmRestore(QPointer<CloudBackupTile> tile);
    QCoro::Task<void> confirmDelete(QPointer<CloudBackupTile> tile);

    // What the pull-to-refresh runs.
    QCoro::Task<void> refresh();

private:
    QWidget *buildSyncCard();
    QWidget *buildCloudCard();
    // The cloud backups' rows, each with its restore and delete.
    void buildCloudList();
    QWidget *buildFilesCard();
    QWidget *buildLocalCard();
    // Follows the sync progress, the conflicts and the two machines.
    void watchSources();
    void showProgress(const SyncProgress &progress);
    void showConflicts(qsizetype count);
    void renderSettings();
    void renderCloud();
    void refreshTile(CloudBackupTile *tile) const;

    std::shared_ptr<SettingsBloc> _bloc;
    Sync _sync;
    std::shared_ptr<CloudBackupBlocPort> _cloud;
    std::shared_ptr<FileStorageBlocPort> _files;
    quint64 _cloudMessageNumber = 0;
    Subscription _progressSubscription;
    Subscription _conflictSubscription;
    QWidget *_statusMark;
    AppIconView *_statusIcon;
    AppDeferredBusyIndicator *_statusRing = nullptr;
    AppText *_statusTitle;
    AppText *_statusSubtitle;
    AppIconButton *_syncNow;
    AppText *_conflictsText;
    QAbstractButton *_review;
    AppIconView *_noConflicts;
    AppText *_cloudSubtitle;
    QAbstractButton *_create;
    QWidget *_cloudLoading = nullptr;
    QWidget *_createRow = nullptr;
    QWidget *_retry = nullptr;
    AppText *_cloudError = nullptr;
    AppMotionEntityList<CloudBackup, QString> *_cloudList = nullptr;
    QAbstractButton *_openFiles = nullptr;
    AppSwitch *_autoBackup;
};

} // namespace vevuvi
