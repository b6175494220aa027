// The backup page's machine over snapshots kept in memory.
#include "features/cloud_backup/presentation/cloud_backup_bloc.h"

#include "core/errors/network_exception.h"
#include "support/cloud_backup_repository_stub.h"
#include "support/event_pump.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class CloudBackupBlocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server->listed.maxReadyBackups = 3;
        server->listed.backups = {CloudBackup{u"b1"_s}, CloudBackup{u"b2"_s}};
    }
    void TearDown() override { bloc->close(); }

    // Handles events until neither a load nor an action is running. Call it after add(): the state
    // already changes inside that call, as the checks straight after a start and a restore show,
    // so the wait does not end before the work begins. A timeout fails the test but returns from
    // this method alone.
    void settle()
    {
        ASSERT_TRUE(testing::pumpUntil(
            [this] { return bloc->state().status != CloudBackupStatus::loading && !bloc->state().actionInProgress; }));
    }

    // The order of these three matters: the bloc is built last, from the finished stub and a
    // callback that counts sync passes in syncs.
    std::shared_ptr<testing::CloudBackupRepositoryStub> server = std::make_shared<testing::CloudBackupRepositoryStub>();
    int syncs = 0;
    std::shared_ptr<CloudBackupBloc> bloc = std::make_shared<CloudBackupBloc>(server, [this] { ++syncs; });
};

TEST_F(CloudBackupBlocTest, Start_LoadsTheListAndTheLimit)
{
    bloc->add(CloudBackupStarted{});
    EXPECT_EQ(bloc->state().status, CloudBackupStatus::loading);
    settle();
    EXPECT_EQ(bloc->state().status, CloudBackupStatus::ready);
    EXPECT_EQ(bloc->state().backups.size(), 2);
    EXPECT_EQ(bloc->state().maxReadyBackups, 3);
}

TEST_F(CloudBackupBlocTest, ARestore_StartsASyncPassAndSaysSoWithTheNewList)
{
    bloc->add(CloudBackupStarted{});
    settle();
    bloc->add(CloudBackupRestoreRequested{u"b2"_s});
    EXPECT_TRUE(bloc->state().actionInProgress);
    EXPECT_EQ(bloc->state().activeAction, CloudBackupAction::restore);
    EXPECT_EQ(bloc->state().activeBackupId, u"b2"_s);
    // Sent while the restore is still running, with no settle() in between; the call list at the
    // end shows that no delete reached the repository.
    bloc->add(CloudBackupDeleteRequested{u"b1"_s});
    EXPECT_EQ(bloc->state().activeAction, CloudBackupAction::restore) << "a delete during a restore is dropped";
    settle();
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(bloc->state().successMessage, CloudBackupBloc::restoredMessage);
    EXPECT_EQ(bloc->state().activeBackupId, std::nullopt);
    // The last call is the reload that follows the restore and brings the new list.
    EXPECT_EQ(server->calls, (QStringList{u"list"_s, u"restore:b2"_s, u"list"_s}));
}

TEST_F(CloudBackupBlocTest, AFailedAction_KeepsTheListAndTellsTheFailure_NoSync)
{
    bloc->add(CloudBackupStarted{});
    settle();
    // Set after the first load, so the restore fails with two backups already on show. The status
    // stays ready and the failure is told through the message.
    server->failActions = true;
    bloc->add(CloudBackupRestoreRequested{u"b2"_s});
    settle();
    EXPECT_EQ(syncs, 0);
    EXPECT_EQ(bloc->state().message, CloudBackupBloc::actionFailedMessage);
    EXPECT_EQ(bloc->state().successMessage, std::nullopt);
    EXPECT_EQ(bloc->state().backups.size(), 2);
    EXPECT_EQ(bloc->state().status, CloudBackupStatus::ready);
}

TEST_F(CloudBackupBlocTest, ASuccessFollowedByAFailedReload_ShowsOnlyTheError)
{
    bloc->add(CloudBackupStarted{});
    settle();
    // The create itself succeeds and the reload behind it fails. The error then stands alone,
    // without the success message.
    server->failList = true;
    bloc->add(CloudBackupCreateRequested{});
    settle();
    EXPECT_EQ(bloc->state().message, CloudBackupBloc::actionFailedMessage);
    EXPECT_EQ(bloc->state().successMessage, std::nullopt);
}

TEST_F(CloudBackupBlocTest, AFailedLoad_IsAFailureThatKeepsThePreviousList)
{
    bloc->add(CloudBackupStarted{});
    settle();
    server->failList = true;
    bloc->add(CloudBackupRefreshRequested{});
    settle();
    // Unlike a failed restore, a failed refresh changes the status, but the two backups loaded
    // earlier stay.
    EXPECT_EQ(bloc->state().status, CloudBackupStatus::failure);
    EXPECT_EQ(bloc->state().backups.size(), 2);
    EXPECT_TRUE(bloc->state().message);
}

TEST(CloudBackupMessageTest, ANetworkFailure_TellsItsPersianText_OthersTheGeneralOne)
{
    // A plain std::runtime_error gets the general message, while a NetworkException gives a text
    // that differs from it.
    EXPECT_EQ(CloudBackupBloc::messageOf(std::make_exception_ptr(std::runtime_error("x"))),
              CloudBackupBloc::actionFailedMessage);
    const QString network = CloudBackupBloc::messageOf(
        std::make_exception_ptr(NetworkException(u"offline"_s, u"no_connection"_s, NetworkFailureKind::noConnection)));
    EXPECT_FALSE(network.isEmpty());
    EXPECT_NE(network, CloudBackupBloc::actionFailedMessage);
}

} // namespace
} // namespace vevuvi
