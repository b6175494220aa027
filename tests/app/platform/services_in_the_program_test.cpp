// The user services in the running program: the update check, stories, server backups and the
// account's files registered once on the configured container and reached from their pages.
#include "program_fixture.h"

#include "core/extensions/string_x.h"

#include "features/app_updates/domain/app_update_controller.h"
#include "features/app_updates/domain/app_update_repository.h"
#include "features/app_updates/ui/app_update_banner.h"
#include "features/app_updates/ui/app_update_settings_tile.h"
#include "features/cloud_backup/domain/cloud_backup.h"
#include "features/cloud_backup/presentation/cloud_backup_bloc.h"
#include "features/dashboard/ui/today_header.h"
#include "features/files/domain/remote_file.h"
#include "features/files/presentation/file_storage_bloc.h"
#include "features/settings/ui/pages/backup_settings_page.h"
#include "features/stories/data/vevuvi_story_remote_data_source.h"
#include "features/stories/domain/story_repository.h"
#include "support/event_pump.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;

class ServicesInTheProgramTest : public testing::ProgramFixture {};

TEST_F(ServicesInTheProgramTest, TheRealServicesAreRegisteredOnce)
{
    const std::shared_ptr<AppUpdateController> updates = container.get<AppUpdateController>();
    EXPECT_EQ(container.get<AppUpdateController>(), updates);
    EXPECT_NE(updates->installer(), nullptr);
    EXPECT_EQ(updates->clientBuild().platform, u"linux"_s);
    EXPECT_GE(updates->clientBuild().buildNumber, 1);
    EXPECT_TRUE(container.isRegistered<AppUpdateRepository>());
    EXPECT_NE(std::dynamic_pointer_cast<StoryRepositoryImpl>(container.get<StoryRepository>()), nullptr);
    EXPECT_TRUE(container.isRegistered<CloudBackupRepository>());
    EXPECT_TRUE(container.isRegistered<RemoteFileRepository>());
    EXPECT_NE(std::dynamic_pointer_cast<CloudBackupBloc>(container.get<CloudBackupBlocPort>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<FileStorageBloc>(container.get<FileStorageBlocPort>()), nullptr);
}

TEST_F(ServicesInTheProgramTest, TheSettingsRowChecksThroughTheOneController)
{
    QWidget *settings = open(u"/settings"_s);
    auto *tile = findIn<AppUpdateSettingsTile>(settings);
    ASSERT_NE(tile, nullptr);
    // The version is shown in Persian digits.
    EXPECT_TRUE(tile->subtitle().contains(
        StringX::toPersianDigits(container.get<AppUpdateController>()->clientBuild().versionName)));
}

TEST_F(ServicesInTheProgramTest, TheBackupPageStartsItsMachines)
{
    QWidget *routed = open(u"/settings/backup"_s);
    auto *page = findIn<BackupSettingsPage>(routed);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->openFilesButton(), nullptr);
    // Started: the list is asked for, and while none is listed only the indicator shows.
    EXPECT_TRUE(page->cloudLoading()->isVisibleTo(page));
    EXPECT_FALSE(page->createButton()->isVisibleTo(page));
    // No server here: once the retries have waited their time the list fails and the section
    // offers a retry (and no request is left waiting at the end).
    ASSERT_TRUE(testing::pumpUntil(
        [&] {
            timers->advance(std::chrono::seconds(5));
            return page->cloudRetryButton()->isVisibleTo(page);
        },
        8000));
}

TEST_F(ServicesInTheProgramTest, TheTodayHeaderOpensTheStoryViewer_TheBannerWaitsForAnAnswer)
{
    QWidget *routed = open(u"/dashboard"_s);
    auto *header = findIn<DashboardPremiumHeader>(routed);
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->opensStoryViewer());
    auto *banner = findIn<AppUpdateBanner>(routed);
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->isShowing());
}

} // namespace
} // namespace vevuvi
