/*
 * Builds the sync and backup page as four cards and keeps them in step with independent sources:
 * sync progress, stored conflicts, the settings bloc and the cloud backup machine. Controls do not
 * change the shown state themselves; they send events or start a sync, and the answer comes back
 * through showProgress, showConflicts, renderSettings or renderCloud. The cards are built first
 * and the sources connected last, because those methods write to widgets the build methods create.
 * Callbacks hold the page through QPointer, since a source or a running task can outlive it.
 */
#include "features/settings/ui/pages/backup_settings_page.h"

#include "core/connectivity/sync_progress_source.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_entity_list.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "core/sync/sync_conflict_store.h"
#include "features/cloud_backup/presentation/cloud_backup_bloc_port.h"
#include "features/files/presentation/file_storage_bloc_port.h"
#include "features/files/ui/file_storage_sheet.h"
#include "features/settings/presentation/settings_bloc.h"
#include "features/settings/ui/widgets/cloud_backup_tile.h"
#include "features/settings/ui/widgets/settings_switch_row.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A section: its icon and bold title, then its rows.
class SectionCard final : public QWidget {
public:
    // The rows get a nested layout of their own under the header, so add and divider can be called
    // at any later time and still append below the title in call order.
    SectionCard(const QString &icon, const QString &title) : _rows(new QVBoxLayout)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 14, 16, 14);
        column->setSpacing(10);
        auto *header = new QHBoxLayout;
        header->setSpacing(10);
        auto *iconView = new AppIconView(icon, 22);
        iconView->setColor(schemeOf(this).primary);
        header->addWidget(iconView);
        header->addWidget(new AppText(title, TypeRole::titleMedium), 1);
        column->addLayout(header);
        _rows->setSpacing(8);
        column->addLayout(_rows);
    }
    void add(QWidget *row) { _rows->addWidget(row); }
    void divider()
    {
        auto *line = new QFrame;
        line->setFixedHeight(1);
        line->setStyleSheet(
            u"background: %1; border: none;"_s.arg(schemeOf(this).outlineVariant.name(QColor::HexArgb)));
        _rows->addWidget(line);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = schemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The half-pixel inset keeps the 1-pixel outline whole: for a width of 100 the path runs
        // from 0.5 to 99.5, so the pen covers 0 to 1 and 99 to 100 instead of being cut in half at
        // the widget's edge. The fill comes first so that it does not cover the outline.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
        painter.fillPath(path, scheme.surfaceContainerLow.value_or(scheme.surface));
        painter.setPen(QPen(scheme.outlineVariant, 1));
        painter.drawPath(path);
    }

private:
    QVBoxLayout *_rows;
};

// Icon, title and subtitle, then whatever stands at the end.
QWidget *infoRow(QWidget *icon, AppText *title, AppText *subtitle, QList<QWidget *> trailing = {})
{
    // The icon and subtitle may be null and are then left out; the title is required. The text
    // column takes all the stretch, which pushes the trailing widgets to the end of the row.
    // Passing a subtitle also mutes it, so callers need not do so.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(12);
    if (icon)
        layout->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    if (subtitle) {
        subtitle->setMuted(true);
        texts->addWidget(subtitle);
    }
    layout->addLayout(texts, 1);
    for (QWidget *w : trailing)
        layout->addWidget(w, 0, Qt::AlignVCenter);
    return row;
}

AppIconView *icon(const QString &name)
{
    return new AppIconView(name, 22);
}

AppText *title(const QString &text)
{
    return new AppText(text, TypeRole::titleSmall);
}

AppText *subtitle(const QString &text)
{
    return new AppText(text, TypeRole::bodySmall);
}

// The pull-to-refresh: ends when the sync pass ends, or at once without the page.
QCoro::Task<void> refreshPage(QPointer<BackupSettingsPage> page)
{
    // The pointer is taken by value, so the coroutine frame owns its copy and does not depend on
    // the lambda that started it.
    if (page)
        co_await page->refresh();
}

} // namespace

BackupSettingsPage::BackupSettingsPage(std::shared_ptr<SettingsBloc> bloc, Sync sync,
                                       std::shared_ptr<CloudBackupBlocPort> cloud,
                                       std::shared_ptr<FileStorageBlocPort> files, QWidget *parent)
    : QWidget(parent),
      _bloc(std::move(bloc)),
      _sync(std::move(sync)),
      _cloud(std::move(cloud)),
      _files(std::move(files)),
      _statusMark(new QWidget),
      _statusIcon(icon(u"cloud_sync_rounded"_s)),
      _statusTitle(title({})),
      _statusSubtitle(subtitle({})),
      _syncNow(new AppIconButton(u"refresh_rounded"_s, u"همگام‌سازی اکنون"_s)),
      _conflictsText(subtitle({})),
      _review(new SecondaryButton(u"بررسی"_s)),
      _noConflicts(icon(u"check_circle_rounded"_s)),
      _cloudSubtitle(subtitle({})),
      _create(new PrimaryButton(u"ساخت"_s)),
      _autoBackup(new AppSwitch)
{
    setObjectName(u"backupSettingsPage"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new CompactPageAppBar(u"همگام‌سازی و پشتیبان‌گیری"_s));

    auto *content = new QWidget;
    content->setMaximumWidth(980);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    QPointer<BackupSettingsPage> self(this);

    // Multi-device sync.
    column->addWidget(buildSyncCard());
    // Cloud backups, from the backup machine.
    column->addWidget(buildCloudCard());
    // The account's private files.
    column->addWidget(buildFilesCard());
    // The device's own backup.
    column->addWidget(buildLocalCard());
    column->addStretch(1);

    auto *frame = new QWidget;
    auto *centring = new QHBoxLayout(frame);
    centring->setContentsMargins(16, 16, 16, 24);
    AppFeedbackHost::keepBottomClear(centring, 24);
    centring->addWidget(content, 1, Qt::AlignHCenter | Qt::AlignTop);
    auto *scroll = makeScrollColumn(new AppFirstVisibleReveal(u"feature:backup-sync"_s, frame));
    layout->addWidget(scroll, 1);
    new AppPullToRefresh(
        scroll, [self] { return refreshPage(self); }, this);

    // Has to come after the four cards: it renders at once, and renderCloud uses the loading row,
    // error text, retry button and list that buildCloudCard creates.
    watchSources();
}

QWidget *BackupSettingsPage::buildSyncCard()
{
    QPointer<BackupSettingsPage> self(this);
    auto *syncCard = new SectionCard(u"sync_rounded"_s, u"همگام‌سازی چنددستگاهی"_s);
    _syncNow->setObjectName(u"backupSyncNow"_s);
    _syncNow->setOnTap([self] {
        if (self && self->_sync.synchronize)
            spawnBestEffort(self->_sync.synchronize());
    });
    // The status mark: the status icon, or a progress ring while syncing, in one 24 square.
    _statusMark->setFixedSize(24, 24);
    auto *mark = new QHBoxLayout(_statusMark);
    mark->setContentsMargins(0, 0, 0, 0);
    mark->addWidget(_statusIcon, 0, Qt::AlignCenter);
    syncCard->add(infoRow(_statusMark, _statusTitle, _statusSubtitle, {_syncNow}));
    syncCard->divider();
    _review->setObjectName(u"backupReviewConflicts"_s);
    static_cast<AppButton *>(_review)->setFullWidth(false);
    static_cast<AppButton *>(_review)->setAction([self] {
        if (self && self->_sync.reviewConflicts)
            self->_sync.reviewConflicts(self);
    });
    _noConflicts->setColor(schemeOf(this).primary);
    // Both trailing widgets are placed in the row, and showConflicts then shows the button or the
    // check mark according to the count.
    syncCard->add(infoRow(icon(u"compare_arrows_rounded"_s), title(u"تعارض‌های نیازمند بررسی"_s),
                          _conflictsText, {_review, _noConflicts}));
    return syncCard;
}

QWidget *BackupSettingsPage::buildCloudCard()
{
    QPointer<BackupSettingsPage> self(this);
    auto *cloudCard = new SectionCard(u"cloud_rounded"_s, u"نسخه‌های پشتیبان ابری"_s);
    // Zero for the limit selects the general sentence, which stands until renderCloud has figures
    // from the machine.
    _cloudSubtitle->setText(cloudCreateText(0, 0));
    _create->setObjectName(u"backupCreate"_s);
    static_cast<AppButton *>(_create)->setIconName(u"add_rounded"_s);
    static_cast<AppButton *>(_create)->setFullWidth(false);
    static_cast<AppButton *>(_create)->setAction([self] {
        if (!self)
            return;
        // The request is only queued here; its outcome arrives as a state change and is announced
        // by renderCloud. A null or closed machine would never answer, so that case gets its
        // message on the tap itself.
        if (self->_cloud && !self->_cloud->isClosed()) {
            self->_cloud->add(CloudBackupCreateRequested{});
            return;
        }
        AppFeedback::dismiss();
        AppFeedbackMessenger::of(self).showSnackBar({.text = u"انجام عملیات پشتیبان ابری ممکن نشد."_s});
    });
    _cloudLoading = new QWidget;
    auto *loading = new QHBoxLayout(_cloudLoading);
    loading->setContentsMargins(0, 12, 0, 12);
    loading->addWidget(new AppProgressRing(28, 2.5), 0, Qt::AlignCenter);
    _cloudLoading->setObjectName(u"backupCloudLoading"_s);
    cloudCard->add(_cloudLoading);
    _createRow =
        infoRow(nullptr, title(u"ساخت Snapshot از داده‌های سرور"_s), _cloudSubtitle, {_create});
    cloudCard->add(_createRow);
    auto *retry = new SecondaryButton(u"تلاش دوباره"_s, [self] {
        if (self && self->_cloud && !self->_cloud->isClosed())
            self->_cloud->add(CloudBackupRefreshRequested{});
    });
    retry->setIconName(u"refresh_rounded"_s);
    retry->setObjectName(u"backupCloudRetry"_s);
    _retry = retry;
    _cloudError = new AppText(QString(), TypeRole::bodyMedium);
    _cloudError->setObjectName(u"backupCloudError"_s);
    _cloudError->setColor(schemeOf(this).error);
    _cloudError->setWordWrap(true);
    cloudCard->add(_cloudError);
    cloudCard->add(_retry);
    buildCloudList();
    cloudCard->add(_cloudList);
    return cloudCard;
}

void BackupSettingsPage::buildCloudList()
{
    QPointer<BackupSettingsPage> self(this);
    AppMotionEntityList<CloudBackup, QString>::Options listOptions;
    listOptions.duration = std::chrono::milliseconds(260);
    // Lets an entry whose backup changed keep its widget. The tile sits inside a wrapper with the
    // divider line, so it has to be searched for, and false tells the list that the view held
    // none. The action state is set again as well, since it comes from the machine and not from
    // the backup.
    listOptions.updater = [self](QWidget *view, const CloudBackup &backup, int) {
        auto *row = view->findChild<CloudBackupTile *>();
        if (!row)
            return false;
        row->setBackup(backup);
        if (self)
            self->refreshTile(row);
        return true;
    };
    // Entries are keyed by backup id, so a backup whose other fields change is still the same
    // entry. The list starts empty and is filled by renderCloud.
    _cloudList = new AppMotionEntityList<CloudBackup, QString>(
        {}, [](const CloudBackup &backup) { return backup.id; },
        [self](const CloudBackup &backup, int) -> QWidget * {
            auto *entry = new QWidget;
            auto *lines = new QVBoxLayout(entry);
            lines->setContentsMargins(0, 0, 0, 0);
            lines->setSpacing(0);
            auto *line = new QFrame;
            line->setFixedHeight(1);
            line->setStyleSheet(
                u"background: %1; border: none;"_s.arg(schemeOf(entry).outlineVariant.name(QColor::HexArgb)));
            lines->addWidget(line);
            auto *row = new CloudBackupTile(backup, [self](CloudBackupTile *tile, CloudBackupTile::Choice choice) {
                if (!self)
                    return;
                if (choice == CloudBackupTile::Choice::restore)
                    spawnReported(self->confirmRestore(tile));
                else
                    spawnReported(self->confirmDelete(tile));
            });
            lines->addWidget(row);
            // A tile can be created while an action is already running, so it takes the current
            // action state at once instead of waiting for the next change.
            if (self)
                self->refreshTile(row);
            return entry;
        },
        listOptions);
    _cloudList->setObjectName(u"backupCloudList"_s);
}

QWidget *BackupSettingsPage::buildFilesCard()
{
    QPointer<BackupSettingsPage> self(this);
    auto *filesCard = new SectionCard(u"folder_rounded"_s, u"فایل‌های خصوصی حساب"_s);
    auto *open = new SecondaryButton(u"باز کردن"_s);
    open->setObjectName(u"backupOpenFiles"_s);
    open->setFullWidth(false);
    open->setAction([self] {
        // The sheet runs as its own task, and the button's handler returns without waiting for it.
        if (self)
            spawnReported(FileStorageSheet::show(self, self->_files));
    });
    _openFiles = open;
    filesCard->add(infoRow(
        nullptr, title(u"مدیریت فضای فایل امن"_s),
        subtitle(
            u"مشاهده سهمیه، فایل‌های فعال، حذف نرم و بازیابی فایل‌ها."_s),
        {open}));
    return filesCard;
}

QWidget *BackupSettingsPage::buildLocalCard()
{
    QPointer<BackupSettingsPage> self(this);
    auto *localCard = new SectionCard(u"devices_rounded"_s, u"پشتیبان محلی دستگاه"_s);
    _autoBackup->setObjectName(u"backupAuto"_s);
    _autoBackup->setAccessibleName(u"پشتیبان‌گیری خودکار محلی"_s);
    localCard->add(infoRow(nullptr, title(u"پشتیبان‌گیری خودکار محلی"_s),
                           subtitle(u"هنگامی اجرا می‌شود که برنامه فعال باشد."_s),
                           {_autoBackup}));
    // The toggle is sent to the bloc as a request; the stored value comes back through
    // renderSettings.
    onSettingsToggle(_autoBackup, this, [self](bool on) {
        if (self && self->_bloc && !self->_bloc->isClosed())
            self->_bloc->add(SettingsAutoBackupChanged{on});
    });
    localCard->divider();
    localCard->add(infoRow(icon(u"upload_rounded"_s), title(u"خروجی پشتیبان محلی"_s), nullptr));
    localCard->add(infoRow(icon(u"restore_rounded"_s), title(u"بازیابی از فایل محلی"_s), nullptr));
    return localCard;
}

void BackupSettingsPage::watchSources()
{
    QPointer<BackupSettingsPage> self(this);
    // The current progress is shown before listening, so the card is filled even if no change is
    // ever reported. Without a source a default SyncProgress is shown.
    showProgress(_sync.progress ? _sync.progress->currentProgress() : SyncProgress{});
    if (_sync.progress) {
        _progressSubscription = _sync.progress->changes().listen([self](const SyncProgress &progress) {
            if (self)
                self->showProgress(progress);
        });
    }
    // Gives the row a defined look, with the check mark and no button, until the store reports its
    // conflicts or when there is no store.
    showConflicts(0);
    if (_sync.conflicts) {
        _conflictSubscription = _sync.conflicts->watch([self](const QList<StoredSyncConflict> &conflicts) {
            if (self)
                self->showConflicts(conflicts.size());
        });
    }
    if (_bloc)
        connect(_bloc.get(), &StateMachineBase::changed, this, &BackupSettingsPage::renderSettings);
    renderSettings();
    if (_cloud) {
        connect(_cloud.get(), &StateMachineBase::changed, this, &BackupSettingsPage::renderCloud);
        // Taking the current number before the first render keeps an old message from popping up
        // when the page opens. If the machine stands at 7, opening the page is silent, and the
        // snack bar appears when the number becomes 8.
        _cloudMessageNumber = _cloud->state().messageNumber;
        renderCloud();
    }
}

QString BackupSettingsPage::cloudCreateText(qsizetype listed, int maxReadyBackups)
{
    // A limit below 1 means there is no usable figure to show, so the count is left out. With 2
    // listed and a limit of 5 the text reads "۲ از ۵ نسخهٔ آماده".
    if (maxReadyBackups < 1)
        return u"نسخه‌های پشتیبان فقط از داده‌های تأییدشدهٔ سرور ساخته می‌شوند."_s;
    return StringX::persianNumber(listed) + u" از "_s + StringX::persianNumber(maxReadyBackups) + u" نسخهٔ آماده"_s;
}

void BackupSettingsPage::renderCloud()
{
    // Dereferences the machine without a check, so it may run only when _cloud is set;
    // watchSources calls and connects it under that condition.
    const CloudBackupState &state = _cloud->state();
    // The ring replaces the content only while there is nothing to show. A refresh with three
    // backups already listed leaves the create row and the list in place.
    const bool loadingEmpty = state.status == CloudBackupStatus::loading && state.backups.isEmpty();
    _cloudLoading->setVisible(loadingEmpty);
    _createRow->setVisible(!loadingEmpty);
    // Failure follows the same rule: with backups still listed, the error text and retry button
    // stay hidden. With an empty list the retry button shows even if the failure carries no
    // message.
    const bool failedEmpty = state.status == CloudBackupStatus::failure && state.backups.isEmpty();
    _retry->setVisible(failedEmpty);
    _cloudError->setVisible(failedEmpty && state.message && !state.message->isEmpty());
    _cloudError->setText(failedEmpty ? state.message.value_or(QString()) : QString());
    _cloudSubtitle->setText(cloudCreateText(state.backups.size(), state.maxReadyBackups));
    _create->setEnabled(!state.actionInProgress);
    _cloudList->setVisible(!loadingEmpty && !state.backups.isEmpty());
    // The state also changes for reasons that leave the backups alone, such as an action starting,
    // and the list is then not given its items again. The tiles are refreshed either way, because
    // their action state is not part of the compared items.
    if (_cloudList->items() != state.backups)
        _cloudList->setItems(state.backups);
    for (CloudBackupTile *tile : cloudTiles())
        refreshTile(tile);
    // A new message or success text is shown once; a success also refreshes the file figures.
    if (state.messageNumber != _cloudMessageNumber) {
        _cloudMessageNumber = state.messageNumber;
        // The message wins when both texts are set. The number has been stored by now, so a later
        // render of the same state stays silent, and a new number with a null or empty text is
        // used up without a snack bar.
        const std::optional<QString> text = state.message ? state.message : state.successMessage;
        if (text && !text->isEmpty()) {
            if (state.successMessage && _files && !_files->isClosed())
                _files->add(FileStorageRefreshRequested{});
            AppFeedback::dismiss();
            AppFeedbackMessenger::of(this).showSnackBar({.text = *text, .messageNumber = state.messageNumber});
        }
    }
}

QList<CloudBackupTile *> BackupSettingsPage::cloudTiles() const
{
    // The search is recursive, which it must be: the tiles are not direct children of the list but
    // sit inside the entry widgets made in buildCloudList.
    return _cloudList->findChildren<CloudBackupTile *>();
}

void BackupSettingsPage::refreshTile(CloudBackupTile *tile) const
{
    if (!_cloud)
        return;
    const CloudBackupState &state = _cloud->state();
    // The first flag says that some action is running, the second that it concerns this tile.
    // While backup B is being restored, the tile of A gets true and false, and the tile of B gets
    // true and true.
    tile->setActionState(state.actionInProgress, state.actionInProgress && state.activeBackupId == tile->backup().id);
}

QCoro::Task<void> BackupSettingsPage::confirmRestore(QPointer<CloudBackupTile> tile)
{
    if (!tile)
        co_return;
    // Copied before the wait, so the request names the backup the dialog was opened for, whatever
    // happens to the tile meanwhile.
    const QString backupId = tile->backup().id;
    const bool confirmed = co_await ConfirmationDialog::show(
        tile, u"بازیابی نسخهٔ پشتیبان؟"_s,
        u"این عملیات داده‌های همگام‌شدهٔ حساب را روی سرور به Snapshot انتخاب‌شده بازمی‌گرداند و "
        u"Revisionهای جدید می‌سازد. تغییرات محلی حذف نمی‌شوند و در صورت تعارض برای بررسی نگه داشته "
        u"خواهند شد. برای این عملیات باید در ۱۵ دقیقهٔ اخیر وارد حساب شده باشی."_s,
        u"بازیابی امن"_s, u"انصراف"_s, true, ConfirmationTone::neutral, u"restore_rounded"_s);
    // The page may be destroyed while the dialog is open. The tile lives in the page's widget tree
    // and goes with it, so a tile that still exists also means that this is still valid; no member
    // may be read before this check. A tile removed from the list cancels the request in the same
    // way.
    if (!confirmed || !tile)
        co_return;
    // Checked only now because the machine can be closed while the user is deciding.
    if (_cloud && !_cloud->isClosed())
        _cloud->add(CloudBackupRestoreRequested{backupId});
}

QCoro::Task<void> BackupSettingsPage::confirmDelete(QPointer<CloudBackupTile> tile)
{
    if (!tile)
        co_return;
    const QString backupId = tile->backup().id;
    const bool confirmed = co_await ConfirmationDialog::show(
        tile, u"حذف نسخهٔ پشتیبان؟"_s,
        u"حذف Snapshot برگشت‌پذیر نیست و برای انجام آن ورود اخیر لازم است."_s,
        u"حذف"_s);
    // As in confirmRestore, the tile stands for the page as well, and this line must come before
    // the use of _cloud.
    if (!confirmed || !tile)
        co_return;
    if (_cloud && !_cloud->isClosed())
        _cloud->add(CloudBackupDeleteRequested{backupId});
}

BackupSettingsPage::~BackupSettingsPage() = default;

// An empty result means that no icon fits and showProgress should put up the progress ring;
// syncing is the one status that gives it.
std::optional<QString> BackupSettingsPage::statusIconName(SyncStatus status)
{
    switch (status) {
    case SyncStatus::syncing:
        return std::nullopt;
    case SyncStatus::paused:
    case SyncStatus::disabled:
        return u"pause_rounded"_s;
    case SyncStatus::offline:
        return u"cloud_off_rounded"_s;
    case SyncStatus::succeeded:
        return u"cloud_done_rounded"_s;
    case SyncStatus::waiting:
        return u"schedule_rounded"_s;
    case SyncStatus::failed:
        return u"sync_problem_rounded"_s;
    // Listed by name and without a default label, so that a compiler with switch warnings on can
    // point out a status added later. These three share the general sync icon below.
    case SyncStatus::idle:
    case SyncStatus::scheduled:
    case SyncStatus::partiallySucceeded:
        break;
    }
    return u"cloud_sync_rounded"_s;
}

QString BackupSettingsPage::statusTitle(SyncStatus status)
{
    switch (status) {
    case SyncStatus::idle:
        return u"آمادهٔ همگام‌سازی"_s;
    case SyncStatus::scheduled:
        return u"همگام‌سازی در صف است"_s;
    case SyncStatus::syncing:
        return u"در حال همگام‌سازی…"_s;
    case SyncStatus::paused:
        return u"همگام‌سازی متوقف است"_s;
    case SyncStatus::offline:
        return u"آفلاین؛ داده‌های محلی محفوظ‌اند"_s;
    case SyncStatus::succeeded:
        return u"همگام‌سازی کامل شد"_s;
    case SyncStatus::partiallySucceeded:
        return u"بخشی از داده‌ها همگام شد"_s;
    case SyncStatus::waiting:
        return u"در انتظار ارسال دوباره"_s;
    case SyncStatus::failed:
        return u"همگام‌سازی کامل نشد"_s;
    case SyncStatus::disabled:
        // Leaves the switch for the shared return, which also answers for a value outside the
        // listed ones.
        break;
    }
    return u"همگام‌سازی در این نسخه غیرفعال است"_s;
}

QCoro::Task<void> BackupSettingsPage::refresh()
{
    // Only asked for, not awaited: the returned task follows the sync pass alone, so the pull can
    // end before the cloud list has been renewed.
    if (_cloud && !_cloud->isClosed())
        _cloud->add(CloudBackupRefreshRequested{});
    // A local copy lives in the coroutine frame, so the function and what it captured survive the
    // wait even if the page is destroyed meanwhile. Nothing after the co_await touches the page.
    // Without a function the task ends at once.
    const std::function<QCoro::Task<SyncProgress>()> synchronize = _sync.synchronize;
    if (synchronize)
        co_await synchronize();
}

void BackupSettingsPage::showProgress(const SyncProgress &progress)
{
    // Three cases: a status with an icon removes the ring, the first syncing report creates one,
    // and further syncing reports leave it running. For syncing, syncing, succeeded the ring is
    // made once, kept, then deleted.
    if (const std::optional<QString> name = statusIconName(progress.status)) {
        delete _statusRing;
        // Reset because the branch below takes a null pointer to mean that the next pass needs a
        // new ring.
        _statusRing = nullptr;
        _statusIcon->setIconName(*name);
        _statusIcon->show();
    } else if (!_statusRing) {
        // A new ring for each pass, so that a short one never flashes it.
        _statusIcon->hide();
        _statusRing =
            new AppDeferredBusyIndicator({.busy = true, .size = 24, .strokeWidth = 2.5}, nullptr, _statusMark);
        _statusMark->layout()->addWidget(_statusRing);
        _statusRing->show();
    }
    _statusTitle->setText(statusTitle(progress.status));
    // Trimming makes a message of blanks count as none, so the default sentence appears instead of
    // an empty line.
    const QString message = progress.message.value_or(QString()).trimmed();
    _statusSubtitle->setText(
        message.isEmpty()
            ? u"تغییرات محلی در صف امن نگه داشته می‌شوند و هنگام اتصال ارسال خواهند شد."_s
            : message);
    // Off for the length of a pass, so the button cannot start a second one on top of it; every
    // other status leaves it on.
    _syncNow->setEnabled(progress.status != SyncStatus::syncing);
}

void BackupSettingsPage::showConflicts(qsizetype count)
{
    _conflictsText->setText(
        count > 0 ? StringX::toPersianDigits(QString::number(count))
                        + u" مورد تا زمان انتخاب شما دست‌نخورده مانده است."_s
                  : u"هیچ داده‌ای بی‌صدا جایگزین نشده است."_s);
    // At most one of the two is visible: a count of 3 shows the review button, a count of 0 the
    // check mark.
    _review->setVisible(count > 0);
    _noConflicts->setVisible(count == 0);
}

void BackupSettingsPage::renderSettings()
{
    // Without the block, showing the stored value would look like a user's toggle and be sent to
    // the bloc again. With no bloc the switch shows off.
    const QSignalBlocker block(_autoBackup);
    _autoBackup->setChecked(_bloc && _bloc->state().settings.autoBackupEnabled);
}

} // namespace vevuvi
