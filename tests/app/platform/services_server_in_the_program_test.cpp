// The user services of the running program against the local test server over the loopback
// address, walked as a person walks them: a required update covers the window until the
// recheck after the server's switch lifts it; a dismissed optional banner stays away after a
// restart; a server backup brings a deleted task back after the sync pass; the file sheet
// soft-deletes the avatar and restores it.
#include "program_fixture.h"

#include "app/pages/required_update_gate.h"
#include "app/root/account_scoped_shell.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/security/privacy_manager.h"
#include "core/security/token_manager.h"
#include "core/sync/sync_manager.h"
#include "features/app_updates/domain/app_update_controller.h"
#include "features/app_updates/ui/app_update_banner.h"
#include "features/cloud_backup/presentation/cloud_backup_bloc_port.h"
#include "features/files/domain/remote_file.h"
#include "features/files/ui/file_storage_sheet.h"
#include "features/settings/ui/pages/backup_settings_page.h"
#include "features/settings/ui/widgets/cloud_backup_tile.h"
#include "features/tasks/domain/entities/task.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "support/event_pump.h"
#include "support/local_server/local_server_routes.h"
#include "support/local_server/services_routes.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_sync_routes.h"
#include "support/persian_text.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;

const QString kServicesUser = u"u1"_s;
const QString kServicesTaskId = u"5d1c7a3e-2b94-4f60-8e1a-9c3b7d2f4a61"_s;

class ServicesOnTheServerTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(serverDir.isValid());
        ASSERT_TRUE(server.start());
        routes = testing::mountAllRoutes(
            server, {.syncStore = std::make_shared<testing::SqliteSyncStore>(serverDir.filePath(u"state.sqlite"_s)),
                     .updateMode = updateMode()});
        serverUrl = server.baseUrl().toString();
        startSignedIn();
    }

    void TearDown() override
    {
        tasks.clear();
        ProgramFixture::TearDown();
        server.stop();
    }

    virtual QString updateMode() const { return QString::fromUtf16(testing::ServicesRoutes::upToDate); }

    // The program over the store as it stands, signed in on the server, the account active in
    // the store and the sync engine, the update check made.
    void startSignedIn()
    {
        ProgramFixture::SetUp();
        const testing::FakeAuthRoutes::IssuedPair pair = routes.auth->signInAs(kServicesUser);
        testing::waitFor(container.get<TokenManager>()->saveSession(routes.auth->sessionOf(pair, clock->utcNow())));
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(kServicesUser));
        sync = container.get<SyncManager>();
        // Passes run when the test asks for one.
        sync->setForeground(false);
        ASSERT_TRUE(testing::waitFor(sync->activateAccount(kServicesUser)));
        testing::waitFor(container.get<AppUpdateController>()->initialize());
    }

    // The program ends and starts again over the same store, key store and server.
    void restart()
    {
        tasks.clear();
        sync.reset();
        ProgramFixture::TearDown();
        engine = std::make_shared<boxstore::VorrelImpl>();
        notifications = std::make_shared<testing::FakeNotificationFacility>();
        startSignedIn();
    }

    // Turns the loop until `done` holds while the server answers in real time.
    template <typename Predicate>
    bool until(Predicate done, int limitMs = 20000)
    {
        QDeadlineTimer deadline(limitMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
            testing::runLoop(2);
        }
        return true;
    }

    // Answers the dialog on top of `page` with `yes`, then lets the confirmed work start.
    void answerDialog(QWidget *page, bool yes)
    {
        testing::pumpTurns(20);
        OverlayHost *host = OverlayHost::of(page);
        ASSERT_NE(host, nullptr);
        ASSERT_NE(host->topSurface(), nullptr);
        host->topSurface()->close(std::any(yes));
    }

    QTemporaryDir serverDir;
    testing::FakeApiServer server;
    testing::LocalServerRoutes routes;
    std::shared_ptr<SyncManager> sync;
    std::vector<QCoro::Task<void>> tasks;
};

class RequiredUpdateOnTheServerTest : public ServicesOnTheServerTest {
protected:
    QString updateMode() const override { return QString::fromUtf16(testing::ServicesRoutes::required); }
};

TEST_F(RequiredUpdateOnTheServerTest, CoversTheWindow_UntilTheRecheckAfterTheSwitchLiftsIt)
{
    auto controller = container.get<AppUpdateController>();
    ASSERT_TRUE(controller->requiredUpdate());
    AccountScopedShell window(AppConfig::fromBuildValues(u"test"_s, serverUrl, u"api.vevuvi.example"_s), container,
                              state, container.get<AppRouter>(), container.tryGet<PrivacyManager>());
    window.resize(1100, 800);
    window.show();
    testing::runLoop(20);
    RequiredUpdateGate *gate = window.updateGate();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->isBlocking());
    RequiredUpdateScreen *screen = gate->screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->size(), gate->size()) << "the screen covers the whole window";
    EXPECT_GE(gate->width(), window.width() - 1);
    EXPECT_PERSIAN_EQ(screen->recheckButton()->text(), RequiredUpdateScreen::recheckLabel);

    // Still required: the recheck keeps the screen.
    screen->recheckButton()->click();
    ASSERT_TRUE(until([&] { return !controller->isChecking(); }));
    EXPECT_TRUE(gate->isBlocking());

    // The new build is installed: the server answers up to date and the recheck lifts the screen.
    routes.services->setUpdateMode(QString::fromUtf16(testing::ServicesRoutes::upToDate));
    const qsizetype asked = server.requestsTo("GET", u"/api/v1/app-updates/check"_s).size();
    screen->recheckButton()->click();
    ASSERT_TRUE(until([&] { return !gate->isBlocking(); }));
    EXPECT_EQ(server.requestsTo("GET", u"/api/v1/app-updates/check"_s).size(), asked + 1);
    testing::runLoop(10);
    EXPECT_TRUE(gate->screen() == nullptr || !gate->screen()->isVisible());
    EXPECT_FALSE(controller->requiredUpdate());
}

class OptionalUpdateOnTheServerTest : public ServicesOnTheServerTest {
protected:
    QString updateMode() const override { return QString::fromUtf16(testing::ServicesRoutes::optionalMode); }
};

TEST_F(OptionalUpdateOnTheServerTest, ADismissedBannerStaysAwayAfterARestart)
{
    QWidget *today = open(u"/dashboard"_s);
    auto *banner = findIn<AppUpdateBanner>(today);
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->isShowing());
    auto *close = banner->findChild<QAbstractButton *>(u"appUpdateBannerClose"_s);
    ASSERT_NE(close, nullptr);
    close->click();
    testing::runLoop(10);
    EXPECT_FALSE(banner->isShowing());
    const std::optional<qint64> offered = container.get<AppUpdateController>()->latest()->latestBuild;

    restart();
    auto controller = container.get<AppUpdateController>();
    ASSERT_TRUE(controller->latest());
    EXPECT_EQ(controller->latest()->latestBuild, offered) << "the server offers the same build again";
    EXPECT_EQ(controller->dismissedOptionalBuild(), offered);
    banner = findIn<AppUpdateBanner>(open(u"/dashboard"_s));
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->isShowing());
}

TEST_F(ServicesOnTheServerTest, ABackupRestored_BringsADeletedTaskBackAfterTheSyncPass)
{
    auto repository = container.get<TaskRepository>();
    TaskFields f;
    f.id = kServicesTaskId;
    f.title = u"خرید نان"_s;
    f.status = TaskStatus::planned;
    f.createdAt = f.updatedAt = clock->utcNow();
    testing::waitFor(repository->createTask(Task(f)));
    // The store's change reaches the sync queue on the next turns of the loop.
    testing::runLoop(20);
    testing::waitFor(sync->synchronize());
    ASSERT_TRUE(routes.sync->record(kServicesUser, u"task"_s, kServicesTaskId));

    QWidget *routed = open(u"/settings/backup"_s);
    routed->resize(1100, 900);
    routed->show();
    auto *page = findIn<BackupSettingsPage>(routed);
    ASSERT_NE(page, nullptr);
    auto cloud = container.get<CloudBackupBlocPort>();
    ASSERT_TRUE(until([&] { return page->createButton()->isVisible() && page->createButton()->isEnabled(); }));
    page->createButton()->click();
    ASSERT_TRUE(until([&] { return page->cloudTiles().size() == 1 && !cloud->state().actionInProgress; }));

    testing::waitFor(repository->deleteTask(kServicesTaskId));
    testing::runLoop(20);
    testing::waitFor(sync->synchronize());
    ASSERT_FALSE(testing::waitFor(repository->getTaskById(kServicesTaskId)));
    ASSERT_TRUE(routes.sync->record(kServicesUser, u"task"_s, kServicesTaskId)->deleted);

    // "بازیابی" on the backup's row, confirmed: the server writes the snapshot back and the
    // machine starts a pass that brings the task down again.
    QPointer<CloudBackupTile> tile = page->cloudTiles().first();
    tasks.push_back(page->confirmRestore(tile));
    ASSERT_NO_FATAL_FAILURE(answerDialog(page, true));
    ASSERT_TRUE(until([&] { return testing::waitFor(repository->getTaskById(kServicesTaskId)).has_value(); }));
    ASSERT_TRUE(until([&] { return !cloud->state().actionInProgress; }));
    const std::optional<Task> back = testing::waitFor(repository->getTaskById(kServicesTaskId));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title(), u"خرید نان"_s);
    EXPECT_FALSE(routes.sync->record(kServicesUser, u"task"_s, kServicesTaskId)->deleted);
}

TEST_F(ServicesOnTheServerTest, TheFileSheet_SoftDeletesTheAvatar_AndRestoresIt)
{
    QWidget *routed = open(u"/settings/backup"_s);
    routed->resize(1100, 900);
    routed->show();
    auto *page = findIn<BackupSettingsPage>(routed);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->openFilesButton(), nullptr);
    page->openFilesButton()->click();
    testing::pumpTurns(20);
    FileStorageSheetView *sheet = nullptr;
    ASSERT_TRUE(until([&] {
        sheet = routed->window()->findChild<FileStorageSheetView *>();
        return sheet && sheet->bodyStateKey() == u"content"_s;
    }));
    // What the server holds, read beside the sheet: the avatar comes first.
    auto remote = container.get<RemoteFileRepository>();
    const auto listed = [&](bool includeDeleted) { return testing::waitFor(remote->list(includeDeleted)); };
    const QList<RemoteFile> before = listed(false);
    ASSERT_EQ(before.size(), 3);
    const RemoteFile avatar = before.first();
    ASSERT_FALSE(avatar.isDeleted());
    const auto actionIs = [&](const QString &tip) {
        AppIconButton *button = sheet->actionButtonFor(avatar.fileId);
        return button && samePersianText(button->toolTip(), tip);
    };
    ASSERT_TRUE(until([&] { return actionIs(u"حذف نرم"_s); }));

    // The soft delete asks first; yes sends it and the avatar leaves the list.
    sheet->actionButtonFor(avatar.fileId)->click();
    ASSERT_NO_FATAL_FAILURE(answerDialog(sheet, true));
    ASSERT_TRUE(until([&] { return listed(false).size() == 2 && sheet->actionButtonFor(avatar.fileId) == nullptr; }));
    EXPECT_EQ(listed(true).size(), 3);

    // With the deleted files shown the avatar is there with its restore, which sends at once.
    ASSERT_TRUE(until([&] { return sheet->deletedSwitch()->isEnabled(); })) << "the switch waits for the action";
    sheet->deletedSwitch()->click();
    ASSERT_TRUE(until([&] { return actionIs(u"بازیابی"_s); }));
    sheet->actionButtonFor(avatar.fileId)->click();
    ASSERT_TRUE(until([&] { return actionIs(u"حذف نرم"_s); }));
    const QList<RemoteFile> after = listed(false);
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after.first().fileId, avatar.fileId);
    EXPECT_FALSE(after.first().isDeleted());
    // Closing the sheet lets its task end.
    if (OverlayHost *host = OverlayHost::of(sheet); host && host->topSurface())
        host->topSurface()->dismiss();
    testing::pumpTurns(20);
}

} // namespace
} // namespace vevuvi
