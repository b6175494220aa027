#pragma once

#include "core/connectivity/sync_progress.h"
#include "core/shared/broadcast.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;

namespace vevuvi {

class AppIconButton;
class AppIconView;
class AppSwitch;
class AppText;
class CloudBackupBlocPort;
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
                       QWidget *parent = nullptr);
    ~BackupSettingsPage() override;

    // Bytes as kilobytes with one decimal place: 1536 → "1.5".
    static QString kilobytesText(qint64 bytes);
    static QString statusTitle(SyncStatus status);

    AppText *statusTitleText() const noexcept { return _statusTitle; }
    AppText *statusSubtitleText() const noexcept { return _statusSubtitle; }
    AppIconButton *syncNowButton() const noexcept { return _syncNow; }
    AppText *conflictsText() const noexcept { return _conflictsText; }
    QAbstractButton *reviewButton() const noexcept { return _review; }
    AppText *cloudCreateSubtitle() const noexcept { return _cloudSubtitle; }
    QAbstractButton *createButton() const noexcept { return _create; }
    AppSwitch *autoBackupSwitch() const noexcept { return _autoBackup; }

    // What the pull-to-refresh runs.
    QCoro::Task<void> refresh();

private:
    void showProgress(const SyncProgress &progress);
    void showConflicts(qsizetype count);
    void renderSettings();

    std::shared_ptr<SettingsBloc> _bloc;
    Sync _sync;
    std::shared_ptr<CloudBackupBlocPort> _cloud;
    Subscription _progressSubscription;
    Subscription _conflictSubscription;
    AppIconView *_statusIcon;
    AppText *_statusTitle;
    AppText *_statusSubtitle;
    AppIconButton *_syncNow;
    AppText *_conflictsText;
    QAbstractButton *_review;
    AppIconView *_noConflicts;
    AppText *_cloudSubtitle;
    QAbstractButton *_create;
    AppSwitch *_autoBackup;
};

} // namespace vevuvi
