// The file sheet's machine over files kept in memory.
#include "features/files/presentation/file_storage_bloc.h"

#include "support/event_pump.h"
#include "support/remote_file_repository_stub.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Leaves the deletion time unset and the status active, so the file starts out as not deleted.
RemoteFile storedFile(const QString &id)
{
    RemoteFile file;
    file.fileId = id;
    file.originalName = id + u".pdf"_s;
    file.status = u"active"_s;
    file.createdAt = DateTime::parse(u"2025-06-15T06:30:00Z"_s).toLocal();
    return file;
}

class FileStorageBlocTest : public ::testing::Test {
protected:
    // The bloc already holds this same server object, so the data set here, and the failure flags
    // that tests set later, reach it without rebuilding it.
    void SetUp() override
    {
        server->stored = {storedFile(u"a"_s), storedFile(u"b"_s)};
        server->quota = FileStorageState{2048, 4096, 2, 30};
    }
    void TearDown() override { bloc->close(); }
    // Waits until no load, refresh or action is under way. A failure counts as settled too, so
    // callers still have to check the status. The assertion ends only this helper, not the calling
    // test.
    void settle()
    {
        ASSERT_TRUE(testing::pumpUntil([this] {
            const RemoteFileStorageViewState &s = bloc->state();
            return s.status != FileStorageStatus::loading && !s.refreshing && !s.actionInProgress;
        }));
    }

    // Must stay declared before the bloc, whose initialiser uses it; members are initialised in
    // order of declaration.
    std::shared_ptr<testing::RemoteFileRepositoryStub> server = std::make_shared<testing::RemoteFileRepositoryStub>();
    std::shared_ptr<FileStorageBloc> bloc = std::make_shared<FileStorageBloc>(server);
};

TEST_F(FileStorageBlocTest, Start_LoadsTheQuotaThenTheFiles)
{
    bloc->add(FileStorageStarted{});
    // The loading state is set within add itself, before any event is pumped.
    EXPECT_EQ(bloc->state().status, FileStorageStatus::loading);
    settle();
    EXPECT_EQ(bloc->state().status, FileStorageStatus::ready);
    EXPECT_EQ(bloc->state().files.size(), 2);
    EXPECT_EQ(server->calls, (QStringList{u"state"_s, u"list:active"_s}));
}

TEST_F(FileStorageBlocTest, SoftDeleteThenRestore_ReloadsAndListsTheDeletedWhenAsked)
{
    bloc->add(FileStorageStarted{});
    settle();
    bloc->add(FileStorageIncludeDeletedChanged{true});
    EXPECT_TRUE(bloc->state().includeDeleted);
    settle();
    bloc->add(FileStorageDeleteRequested{u"a"_s});
    EXPECT_EQ(bloc->state().activeFileId, u"a"_s);
    // Sent while the deletion of "a" is still running, so it is dropped and never reaches the
    // server.
    bloc->add(FileStorageRestoreRequested{u"b"_s});
    settle();
    ASSERT_EQ(bloc->state().files.size(), 2);
    // The deleted file still appears, and in first place, because deleted files were asked for
    // above.
    EXPECT_TRUE(bloc->state().files.first().isDeleted());
    EXPECT_FALSE(server->calls.contains(u"restore:b"_s)) << "a restore while another action runs is dropped";
    bloc->add(FileStorageRestoreRequested{u"a"_s});
    settle();
    EXPECT_FALSE(bloc->state().files.first().isDeleted());
    EXPECT_EQ(bloc->state().message, std::nullopt);
}

TEST_F(FileStorageBlocTest, AFailedLoad_WithDataKeepsItReady_WithoutIsAFailure)
{
    server->failLoads = true;
    bloc->add(FileStorageStarted{});
    settle();
    EXPECT_EQ(bloc->state().status, FileStorageStatus::failure);
    EXPECT_EQ(bloc->state().message, FileStorageBloc::actionFailedMessage);
    server->failLoads = false;
    bloc->add(FileStorageRefreshRequested{});
    EXPECT_EQ(bloc->state().status, FileStorageStatus::failure) << "a retry keeps the failure until it ends";
    EXPECT_FALSE(bloc->state().refreshing);
    // settle would return at once here: the status is still failure and refreshing is false during
    // the retry, so the test waits for ready itself.
    ASSERT_TRUE(testing::pumpUntil([this] { return bloc->state().status == FileStorageStatus::ready; }));
    server->failLoads = true;
    bloc->add(FileStorageRefreshRequested{});
    // With files already loaded, a reload shows as refreshing. When it fails, the status and both
    // files stay and only a message is added.
    EXPECT_TRUE(bloc->state().refreshing);
    settle();
    EXPECT_EQ(bloc->state().status, FileStorageStatus::ready);
    EXPECT_EQ(bloc->state().files.size(), 2);
    EXPECT_TRUE(bloc->state().message);
}

TEST_F(FileStorageBlocTest, AFailedAction_LeavesTheListAsItWas)
{
    bloc->add(FileStorageStarted{});
    settle();
    server->failActions = true;
    bloc->add(FileStorageDeleteRequested{u"a"_s});
    settle();
    EXPECT_FALSE(bloc->state().files.first().isDeleted());
    // The active id is cleared after a failure as well, so the file is not left marked as busy.
    EXPECT_EQ(bloc->state().activeFileId, std::nullopt);
    EXPECT_EQ(bloc->state().message, FileStorageBloc::actionFailedMessage);
}

} // namespace
} // namespace vevuvi
