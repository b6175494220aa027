/*
 * Drives the backup settings page as a user would and checks its texts, buttons and marks against
 * three sources: the settings bloc, a scripted sync engine and the cloud backup bloc over a stub
 * server. Tests prepare the repository, conflicts or server first, then call show(), which starts
 * both blocs and builds the page. It waits for the settings bloc only, so tests that need the
 * cloud list pump until its state or tiles are there. Counters in the fixture tell how often the
 * page asked for a sync, a review or a refresh of the file figures.
 */
#include "features/cloud_backup/presentation/cloud_backup_bloc.h"
#include "features/settings/ui/pages/backup_settings_page.h"

#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/overlay/overlay_host.h"
#include "features/files/presentation/file_storage_bloc_port.h"
#include "features/settings/ui/widgets/cloud_backup_tile.h"

#include "core/connectivity/sync_progress_source.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/typography/app_text.h"
#include "core/sync/stored_sync_conflict.h"
#include "core/sync/sync_conflict_store.h"
#include "features/settings/settings_machine_fixture.h"
#include "support/cloud_backup_repository_stub.h"
#include "support/event_pump.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A sync engine that reports what the test sets.
class ScriptedSyncProgress final : public SyncProgressSource {
public:
    SyncProgress progress;
    // Delivery is synchronous, so listeners have run by the time report() returns and a test can
    // check the page on the next line without pumping.
    Broadcast<SyncProgress> stream{BroadcastDelivery::sync};

    SyncProgress currentProgress() const override { return progress; }
    bool isPaused() const override { return false; }
    Broadcast<SyncProgress> &changes() override { return stream; }
    // Changes the status alone; a message set earlier stays in progress and is sent again.
    // Progress is updated before the broadcast, so a listener that asks currentProgress() sees the
    // same value as the one it was sent.
    void report(SyncStatus status)
    {
        progress.status = status;
        stream.add(progress);
    }
};

// Conflicts in memory; a watcher gets the list at once.
class ListedConflicts final : public SyncConflictStore {
public:
    QList<StoredSyncConflict> conflicts;
    void save(const StoredSyncConflict &conflict) override { conflicts << conflict; }
    void remove(const QString &, const QString &) override {}
    QList<StoredSyncConflict> all() const override { return conflicts; }
    // Calls the listener once, during the call, and keeps no reference to it. Conflicts changed
    // later are not announced, so a test must fill the list before the page is built.
    Subscription watch(Listener listener) override
    {
        listener(conflicts);
        return {};
    }
};

// The id also serves as the entity id, so conflicts with different ids concern different entities.
StoredSyncConflict conflictOf(const QString &id)
{
    StoredSyncConflict c;
    c.id = id;
    c.entityType = u"task"_s;
    c.entityId = id;
    return c;
}

// Counts the refreshes the page asks of the file figures.
class CountingFileStorage final : public FileStorageBlocPort {
public:
    int refreshes = 0;
    void add(FileStorageBlocEvent event) override
    {
        if (std::holds_alternative<FileStorageRefreshRequested>(event))
            ++refreshes;
    }
};

class BackupSettingsPageTest : public testing::SettingsMachineFixture {
protected:
    void SetUp() override
    {
        // Set before a page exists, so its widgets are built with motion already reduced.
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
    }
    void TearDown() override
    {
        // The page goes first because it was built over the blocs closed below. The settings bloc
        // is null if the test never called show(); the cloud bloc is created with the fixture and
        // needs no check.
        page.reset();
        cloud->close();
        if (bloc)
            bloc->close();
        // The policy is static and outlives this test, so reduced motion is switched off again for
        // the next one.
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    // Builds the page over settings that are already loaded. To show a second page in one test,
    // reset the page and close the settings bloc first, since both are replaced here; the cloud
    // bloc is kept and started again.
    BackupSettingsPage *show()
    {
        bloc = std::make_shared<SettingsBloc>(dependencies());
        bloc->add(SettingsStarted{});
        settle();
        BackupSettingsPage::Sync sync;
        sync.progress = progress;
        // Counts the request and ends at once with the current progress. It reports no status
        // itself; tests do that through report().
        sync.synchronize = [this]() -> QCoro::Task<SyncProgress> {
            ++syncs;
            co_return progress->progress;
        };
        sync.conflicts = conflicts;
        sync.reviewConflicts = [this](QWidget *) { ++reviews; };
        cloud->add(CloudBackupStarted{});
        page = std::make_unique<BackupSettingsPage>(bloc, sync, cloud, files);
        page->resize(720, 900);
        page->show();
        settle();
        return page.get();
    }
    // Waits until the settings bloc has no events left, then lets Qt deliver what is queued for
    // the widgets. A failed assertion returns from this method only, so the calling test goes on.
    void settle()
    {
        if (bloc)
            ASSERT_TRUE(testing::pumpUntil([this] { return bloc->pendingEvents() == 0; }));
        QApplication::processEvents();
    }

    std::shared_ptr<ScriptedSyncProgress> progress = std::make_shared<ScriptedSyncProgress>();
    std::shared_ptr<ListedConflicts> conflicts = std::make_shared<ListedConflicts>();
    std::shared_ptr<SettingsBloc> bloc;
    int syncs = 0;
    int reviews = 0;
    // Actions fail, as a server that refuses them.
    std::shared_ptr<testing::CloudBackupRepositoryStub> cloudServer = [] {
        auto server = std::make_shared<testing::CloudBackupRepositoryStub>();
        server->failActions = true;
        return server;
    }();
    int cloudSyncs = 0;
    std::shared_ptr<CountingFileStorage> files = std::make_shared<CountingFileStorage>();
    // Must stay below cloudServer, which its initializer reads.
    std::shared_ptr<CloudBackupBloc> cloud = std::make_shared<CloudBackupBloc>(cloudServer, [this] { ++cloudSyncs; });
    // Declared last, so it is destroyed before the objects it uses even if TearDown has not reset
    // it.
    std::unique_ptr<BackupSettingsPage> page;
};

// The value is rounded and the decimal is kept even for zero: 0 gives 0.0, 1000 gives 1.0 and 1536
// gives 1.5, written with Persian digits and decimal mark.
TEST(BackupSettingsPageText, KilobytesHaveOneDecimalPlace)
{
    EXPECT_EQ(CloudBackupTile::kilobytesText(0), u"۰٫۰"_s);
    EXPECT_EQ(CloudBackupTile::kilobytesText(1000), u"۱٫۰"_s);
    EXPECT_EQ(CloudBackupTile::kilobytesText(1536), u"۱٫۵"_s);
}

TEST_F(BackupSettingsPageTest, NoConflictsOffersNoButton_ThreeAreCountedWithAReview)
{
    show();
    EXPECT_PERSIAN_EQ(page->conflictsText()->text(),
                      u"هیچ داده‌ای بی‌صدا جایگزین نشده است."_s);
    // Visibility is asked relative to the page, so the answer does not depend on the state of the
    // window.
    EXPECT_FALSE(page->reviewButton()->isVisibleTo(page.get()));

    page.reset();
    bloc->close();
    // Filled before the second show(), because the list is handed over only when the page starts
    // watching. The text must then start with the Persian digit three.
    conflicts->conflicts = {conflictOf(u"a"_s), conflictOf(u"b"_s), conflictOf(u"c"_s)};
    show();
    EXPECT_TRUE(page->conflictsText()->text().startsWith(u"۳"_s));
    ASSERT_TRUE(page->reviewButton()->isVisibleTo(page.get()));
    page->reviewButton()->click();
    EXPECT_EQ(reviews, 1);
}

TEST_F(BackupSettingsPageTest, SyncingDisablesSyncNow_TheStatusFollowsTheEngine)
{
    show();
    EXPECT_PERSIAN_EQ(page->statusTitleText()->text(), u"آمادهٔ همگام‌سازی"_s);
    EXPECT_TRUE(page->syncNowButton()->isEnabled());
    page->syncNowButton()->click();
    // The click only starts the task, so the count is awaited. The status is still unchanged
    // afterwards, as the fake synchronize reports nothing.
    EXPECT_TRUE(testing::pumpUntil([this] { return syncs == 1; }));

    progress->report(SyncStatus::syncing);
    EXPECT_PERSIAN_EQ(page->statusTitleText()->text(), u"در حال همگام‌سازی…"_s);
    EXPECT_FALSE(page->syncNowButton()->isEnabled());
    // Set before report(), which sends the whole progress. The subtitle must then show this
    // message word for word.
    progress->progress.message = u"۳ تغییر ارسال شد"_s;
    progress->report(SyncStatus::succeeded);
    EXPECT_TRUE(page->syncNowButton()->isEnabled());
    EXPECT_EQ(page->statusSubtitleText()->text(), u"۳ تغییر ارسال شد"_s);
}

TEST_F(BackupSettingsPageTest, EachStatusHasItsMarkAndTitle_ARingWhileSyncing)
{
    // An empty icon stands for a status shown by the ring instead of an icon.
    struct Case {
        SyncStatus status;
        std::optional<QString> icon;
        QString title;
    } const cases[] = {
        {SyncStatus::idle, u"cloud_sync_rounded"_s, u"آمادهٔ همگام‌سازی"_s},
        {SyncStatus::scheduled, u"cloud_sync_rounded"_s, u"همگام‌سازی در صف است"_s},
        {SyncStatus::syncing, std::nullopt, u"در حال همگام‌سازی…"_s},
        {SyncStatus::paused, u"pause_rounded"_s, u"همگام‌سازی متوقف است"_s},
        {SyncStatus::offline, u"cloud_off_rounded"_s,
         u"آفلاین؛ داده‌های محلی محفوظ‌اند"_s},
        {SyncStatus::succeeded, u"cloud_done_rounded"_s, u"همگام‌سازی کامل شد"_s},
        {SyncStatus::partiallySucceeded, u"cloud_sync_rounded"_s, u"بخشی از داده‌ها همگام شد"_s},
        {SyncStatus::waiting, u"schedule_rounded"_s, u"در انتظار ارسال دوباره"_s},
        {SyncStatus::failed, u"sync_problem_rounded"_s, u"همگام‌سازی کامل نشد"_s},
        {SyncStatus::disabled, u"pause_rounded"_s,
         u"همگام‌سازی در این نسخه غیرفعال است"_s},
    };
    show();
    // The cases run on one page, so the order matters too: paused comes right after syncing and
    // expects the ring to be gone and the icon back.
    for (const Case &c : cases) {
        SCOPED_TRACE(enumName(c.status).toStdString());
        EXPECT_EQ(BackupSettingsPage::statusIconName(c.status), c.icon);
        progress->report(c.status);
        EXPECT_PERSIAN_EQ(page->statusTitleText()->text(), c.title);
        if (c.icon) {
            EXPECT_EQ(page->statusRing(), nullptr);
            EXPECT_TRUE(page->statusIcon()->isVisibleTo(page.get()));
            EXPECT_EQ(page->statusIcon()->iconName(), *c.icon);
        } else {
            // Fatal on failure, because the lines below use the ring through this pointer.
            ASSERT_NE(page->statusRing(), nullptr);
            EXPECT_FALSE(page->statusIcon()->isVisibleTo(page.get()));
            EXPECT_EQ(page->statusRing()->sizeHint(), QSize(24, 24));
            // The ring widget exists at once but its indicator may appear later, so the test waits
            // for it before looking at the stroke.
            ASSERT_TRUE(testing::pumpUntil([this] { return page->statusRing()->isIndicatorShown(); }));
            EXPECT_DOUBLE_EQ(page->statusRing()->ring()->strokeWidth(), 2.5);
        }
    }
}

TEST_F(BackupSettingsPageTest, WithoutReadyBackupsTheCreateRowNamesConfirmedServerData)
{
    show();
    ASSERT_TRUE(testing::pumpUntil([this] { return cloud->state().status == CloudBackupStatus::ready; }));
    EXPECT_TRUE(cloud->state().backups.isEmpty());
    EXPECT_EQ(cloud->state().maxReadyBackups, 0);
    EXPECT_PERSIAN_EQ(
        page->cloudCreateSubtitle()->text(),
        u"نسخه‌های پشتیبان فقط از داده‌های تأییدشدهٔ سرور ساخته می‌شوند."_s);
    // A limit of 0 means no count can be named, so 3 of 0 gives the same general sentence as 0 of
    // 0. With a limit the row counts: 2 and 5 give "2 of 5 ready".
    EXPECT_EQ(BackupSettingsPage::cloudCreateText(3, 0), BackupSettingsPage::cloudCreateText(0, 0));
    EXPECT_EQ(BackupSettingsPage::cloudCreateText(2, 5), u"۲ از ۵ نسخهٔ آماده"_s);
}

TEST_F(BackupSettingsPageTest, ACloudActionRunsAloneAndEndsWithTheFailureMessage)
{
    show();
    ASSERT_TRUE(testing::pumpUntil([this] { return cloud->state().status == CloudBackupStatus::ready; }));
    page->createButton()->click();
    // Checked right after the click, without pumping: the bloc must be busy before the click
    // returns, or a quick second click could start another action.
    EXPECT_TRUE(cloud->state().actionInProgress);
    EXPECT_EQ(cloud->state().activeAction, CloudBackupAction::create);
    EXPECT_FALSE(page->createButton()->isEnabled());
    // A second action while one runs is ignored.
    cloud->add(CloudBackupDeleteRequested{u"b1"_s});
    EXPECT_EQ(cloud->state().activeAction, CloudBackupAction::create);

    // The server refuses actions by default in this fixture, so the create ends in the failure
    // message. The button must come back, or the user could not try again.
    ASSERT_TRUE(testing::pumpUntil([this] { return !cloud->state().actionInProgress; }));
    EXPECT_EQ(cloud->state().message, CloudBackupBloc::actionFailedMessage);
    EXPECT_EQ(cloud->state().activeBackupId, std::nullopt);
    EXPECT_TRUE(page->createButton()->isEnabled());

    // A new load clears the message.
    cloud->add(CloudBackupRefreshRequested{});
    // The change to loading is also expected at once, within add().
    EXPECT_EQ(cloud->state().status, CloudBackupStatus::loading);
    EXPECT_EQ(cloud->state().message, std::nullopt);
}

TEST_F(BackupSettingsPageTest, TheAutomaticBackupSwitchSendsTheChangeAndShowsTheSavedValue)
{
    // Set before show(), because the page displays the record as the bloc loaded it.
    repository->settings.autoBackupEnabled = true;
    show();
    EXPECT_TRUE(page->autoBackupSwitch()->isChecked());
    page->autoBackupSwitch()->click();
    settle();
    // The click turns true into false. Checking the repository shows that the change was saved,
    // and checking the switch shows that the page follows the saved state.
    EXPECT_FALSE(repository->settings.autoBackupEnabled);
    EXPECT_FALSE(page->autoBackupSwitch()->isChecked());
}

TEST_F(BackupSettingsPageTest, PullToRefreshEndsWhenTheSyncPassEnds)
{
    show();
    // Waits for the task returned by refresh(); one pull must lead to exactly one sync.
    testing::waitFor(page->refresh());
    EXPECT_EQ(syncs, 1);
}

TEST(CloudBackupTileText, CountsAndKilobytes_InPersianDigits)
{
    CloudBackup backup;
    backup.id = u"b1"_s;
    backup.syncRecordCount = 12;
    backup.fileCount = 3;
    backup.structuredBytes = 1536;
    // Joins records, files and size: 12, 3 and 1536 bytes become "12 records, 3 files, 1.5
    // kilobytes" in Persian, with dots between the parts.
    EXPECT_EQ(CloudBackupTile::subtitleFor(backup), u"۱۲ رکورد • ۳ فایل • ۱٫۵ کیلوبایت"_s);
}

TEST_F(BackupSettingsPageTest, AFailedLoadWithNothingListed_OffersARetry)
{
    // Set before show(), which starts the first load.
    cloudServer->failList = true;
    show();
    ASSERT_TRUE(testing::pumpUntil([this] { return cloud->state().status == CloudBackupStatus::failure; }));
    // The bloc's state changes first; this turn of the event loop lets the page catch up before
    // its widgets are checked.
    QApplication::processEvents();
    EXPECT_TRUE(page->cloudRetryButton()->isVisible());
    EXPECT_FALSE(page->cloudLoading()->isVisible());
    EXPECT_TRUE(page->cloudErrorText()->isVisible()) << "the retry is never shown without its reason";
    EXPECT_PERSIAN_EQ(page->cloudErrorText()->text(), u"انجام عملیات پشتیبان ابری ممکن نشد."_s);
    cloudServer->failList = false;
    // The server is repaired before the click, so the retry itself is what brings the list.
    cloudServer->listed.backups = {CloudBackup{u"b1"_s}};
    static_cast<QAbstractButton *>(page->cloudRetryButton())->click();
    EXPECT_TRUE(page->cloudLoading()->isVisible()) << "loading with none listed shows only the indicator";
    ASSERT_TRUE(testing::pumpUntil([this] { return cloud->state().status == CloudBackupStatus::ready; }));
    QApplication::processEvents();
    EXPECT_FALSE(page->cloudRetryButton()->isVisible());
    EXPECT_FALSE(page->cloudErrorText()->isVisible());
    EXPECT_EQ(page->cloudTiles().size(), 1);
}

TEST_F(BackupSettingsPageTest, ARunningDelete_MarksItsRowAndDisablesTheRest)
{
    cloudServer->failActions = false;
    cloudServer->listed.backups = {CloudBackup{u"b1"_s}, CloudBackup{u"b2"_s}};
    show();
    ASSERT_TRUE(testing::pumpUntil([this] { return page->cloudTiles().size() == 2; }));
    // Held only after the list has loaded; otherwise the two rows waited for above might not
    // appear. The delete now stays in progress while the rows are checked.
    cloudServer->hold = true;
    cloud->add(CloudBackupDeleteRequested{u"b1"_s});
    QApplication::processEvents();
    for (CloudBackupTile *tile : page->cloudTiles()) {
        // Only the row being deleted shows the busy mark, but the menus of both rows are disabled,
        // as one action runs at a time.
        const bool active = tile->backup().id == u"b1"_s;
        EXPECT_EQ(tile->busyIndicator()->isBusy(), active) << tile->backup().id.toStdString();
        EXPECT_FALSE(tile->menuButton()->isEnabled());
    }
    EXPECT_FALSE(page->createButton()->isEnabled());
    // Cleared before release(), so that calls following the delete are not meant to wait as well.
    cloudServer->hold = false;
    cloudServer->release();
    ASSERT_TRUE(testing::pumpUntil([this] { return !cloud->state().actionInProgress; }));
    // The end of the action and the shorter list are awaited separately, since the list is loaded
    // again after a success.
    ASSERT_TRUE(testing::pumpUntil([this] { return page->cloudTiles().size() == 1; }));
    EXPECT_TRUE(page->cloudTiles().first()->menuButton()->isEnabled());
    EXPECT_EQ(files->refreshes, 1) << "a success refreshes the file figures";
}

TEST_F(BackupSettingsPageTest, AFailedAction_DoesNotRefreshTheFileFigures)
{
    cloudServer->listed.backups = {CloudBackup{u"b1"_s}};
    show();
    ASSERT_TRUE(testing::pumpUntil([this] { return page->cloudTiles().size() == 1; }));
    // The server still refuses actions here, so this restore fails.
    cloud->add(CloudBackupRestoreRequested{u"b1"_s});
    ASSERT_TRUE(testing::pumpUntil([this] { return !cloud->state().actionInProgress; }));
    // Gives a wrongly sent refresh the chance to arrive before the count is checked.
    QApplication::processEvents();
    EXPECT_EQ(files->refreshes, 0);
}

// One way of answering the confirmation dialog and the server calls it must lead to.
struct ConfirmCase {
    const char *name;
    bool restore;
    // True: confirm, false: cancel, none: dismissed by the barrier.
    std::optional<bool> answer;
    // The calls in order, counted from the opening of the dialog. A confirmed action is followed
    // by "list", because a success loads the backups again; without a yes the list is empty.
    QStringList expected;
};

// The base is already a gtest Test, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second Test base.
class BackupConfirmationTest : public BackupSettingsPageTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(BackupConfirmationTest, OnlyYesActs)
{
    const ConfirmCase c = GetParam();
    cloudServer->failActions = false;
    cloudServer->listed.backups = {CloudBackup{u"b1"_s}};
    show();
    ASSERT_TRUE(testing::pumpUntil([this] { return page->cloudTiles().size() == 1; }));
    // Drops the calls made by the first load, which would otherwise be compared with the expected
    // ones.
    cloudServer->calls.clear();
    // Becomes null by itself if the page deletes the row while the dialog is open.
    QPointer<CloudBackupTile> tile = page->cloudTiles().first();
    // The task is kept, not awaited, because it cannot end before the dialog is answered. The
    // turns pumped next let the dialog open.
    auto pending = c.restore ? page->confirmRestore(tile) : page->confirmDelete(tile);
    testing::pumpTurns(20);
    OverlayHost *host = OverlayHost::of(page.get());
    ASSERT_NE(host->topSurface(), nullptr);
    // A dismissed dialog returns no value at all, while yes and no are passed as a bool in
    // std::any. Both dismissal and no must leave the server alone.
    if (!c.answer)
        host->topSurface()->dismiss();
    else
        host->topSurface()->close(std::any(*c.answer));
    testing::waitFor(std::move(pending));
    // After a yes the action may still be running when the dialog's task ends. Without one the
    // condition holds at once.
    ASSERT_TRUE(testing::pumpUntil([this] { return !cloud->state().actionInProgress; }));
    EXPECT_EQ(cloudServer->calls, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BackupConfirmationTest,
                         ::testing::Values(ConfirmCase{"RestoreYes", true, true, {u"restore:b1"_s, u"list"_s}},
                                           ConfirmCase{"RestoreNo", true, false, {}},
                                           ConfirmCase{"RestoreDismissed", true, std::nullopt, {}},
                                           ConfirmCase{"DeleteYes", false, true, {u"delete:b1"_s, u"list"_s}},
                                           ConfirmCase{"DeleteDismissed", false, std::nullopt, {}}),
                         [](const ::testing::TestParamInfo<ConfirmCase> &info) {
                             // Gives names such as
                             // Cases/BackupConfirmationTest.OnlyYesActs/RestoreYes, so a failure
                             // names its case.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace vevuvi
