// The user services' clients against the local test server's routes over the loopback address:
// the update check and its switch, snapshots restored as new versions, the soft-deleted files
// and the stories' marks and picture.
#include "core/errors/network_exception.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "core/network/qt_http_transport.h"
#include "features/app_updates/data/vevuvi_app_update_remote_data_source.h"
#include "features/cloud_backup/data/vevuvi_cloud_backup_remote_data_source.h"
#include "features/cloud_backup/presentation/cloud_backup_bloc.h"
#include "features/files/data/vevuvi_file_remote_data_source.h"
#include "features/stories/data/vevuvi_story_remote_data_source.h"
#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/local_server/services_routes.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_fault_answers.h"
#include "support/network/fake_network_info.h"
#include "support/network/fake_sync_routes.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Signs a user in on a fake server and hands the tests a client that sends that user's access
// token. The route objects are declared after the server they take, and the services after the
// auth and sync routes, so this order of members must be kept; destruction undoes it in reverse.
class ServicesLocalServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server has to run before baseUrl() is used below; a failure here ends SetUp() and
        // GoogleTest then skips the test body.
        ASSERT_TRUE(server.start());
        const testing::FakeAuthRoutes::IssuedPair pair = auth.signIn();
        userId = auth.userId();
        HttpHeaders headers;
        headers.append({QByteArray("Authorization"), "Bearer " + pair.accessToken.toUtf8()});
        client = HttpApiClient::configured(server.baseUrl(), headers, network, timers);
    }

    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::FakeNetworkInfo> network = std::make_shared<testing::FakeNetworkInfo>();
    testing::FakeApiServer server;
    testing::FakeAuthRoutes auth{server};
    testing::FakeSyncRoutes sync{server, auth};
    testing::ServicesRoutes services{server, auth, sync, {.updateMode = u"optional"_s}};
    std::shared_ptr<HttpApiClient> client;
    QString userId;
};

TEST_F(ServicesLocalServerTest, TheUpdateCheck_OffersTheNextBuild_AndFollowsTheSwitch)
{
    AppUpdateRepositoryImpl updates(std::make_shared<VevuviAppUpdateRemoteDataSource>(client));
    // The installed build is 41 and the server offers 42, in the optional mode set by the fixture.
    const AppUpdateInfo optional = wait(updates.check(u"linux"_s, 41, u"1.0.0"_s));
    EXPECT_EQ(optional.status, AppUpdateStatus::optionalUpdate);
    EXPECT_EQ(optional.latestBuild, 42);
    ASSERT_EQ(optional.downloadSources.size(), 1);
    EXPECT_TRUE(optional.downloadSources.first().url.startsWith(u"https://"_s));
    ApiDecoder<Value> identity = [](const Value &value) { return value; };
    // Switches the mode on the server through its test route, so the same question about build 41
    // gets a different answer next. The identity decoder hands back the raw value, which is not
    // used.
    wait(client->put<Value>(u"/api/v1/test/app-update"_s, Value(ValueMap{{u"mode"_s, u"required"_s}}), identity));
    EXPECT_EQ(wait(updates.check(u"linux"_s, 41, u"1.0.0"_s)).status, AppUpdateStatus::requiredUpdate);
    EXPECT_EQ(services.updateMode(), u"required"_s);
}

TEST_F(ServicesLocalServerTest, ARestoredSnapshot_BringsADeletedRecordBackAsANewVersion)
{
    sync.writeAsOtherDevice(userId, u"task"_s, u"t1"_s, ValueMap{{u"title"_s, u"خرید"_s}});
    CloudBackupRepositoryImpl backups(std::make_shared<VevuviCloudBackupRemoteDataSource>(client));
    const CloudBackup made = wait(backups.create());
    EXPECT_EQ(made.syncRecordCount, 1);
    const qint64 before = sync.record(userId, u"task"_s, u"t1"_s)->version;
    sync.deleteAsOtherDevice(userId, u"task"_s, u"t1"_s);
    // This record is written after the snapshot was taken, so the restore below has to delete it.
    sync.writeAsOtherDevice(userId, u"task"_s, u"t2"_s, ValueMap{{u"title"_s, u"بعدی"_s}});

    wait(backups.restore(made.id));
    const std::optional<testing::FakeSyncRoutes::Record> back = sync.record(userId, u"task"_s, u"t1"_s);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->deleted);
    // Restoring writes a new version instead of going back to the saved one: with before at 1 the
    // record must reach at least 3, which leaves version 2 for the deletion in between.
    EXPECT_GT(back->version, before + 1);
    EXPECT_TRUE(sync.record(userId, u"task"_s, u"t2"_s)->deleted) << "a record made later goes";

    // Together with the first snapshot these make three, which the list confirms; the restore has
    // added none. The fourth is refused with status 409, and removing one brings the list down to
    // two.
    wait(backups.create());
    wait(backups.create());
    EXPECT_EQ(wait(backups.list()).backups.size(), 3);
    try {
        wait(backups.create());
        FAIL() << "a fourth snapshot was made";
    } catch (const NetworkException &error) {
        EXPECT_EQ(error.statusCode(), 409);
    }
    wait(backups.remove(made.id));
    EXPECT_EQ(wait(backups.list()).backups.size(), 2);
}

TEST_F(ServicesLocalServerTest, Files_SoftDeleteAndRestore_TheEncodedNameReadsDecoded)
{
    RemoteFileRepositoryImpl files(std::make_shared<VevuviFileRemoteDataSource>(client));
    const QList<RemoteFile> listed = wait(files.list(false));
    ASSERT_EQ(listed.size(), 3);
    // These two names test the decoding: one has Persian letters and a space, the other a plus
    // sign that must stay a plus and not turn into a space.
    EXPECT_EQ(listed[1].originalName, u"گزارش سال.pdf"_s);
    EXPECT_EQ(listed[2].originalName, u"notes+ideas.txt"_s);
    const RemoteFile avatar = listed.first();
    // A removed file is marked, not erased: of three files, list(false) then gives 2 and
    // list(true) still gives 3, and the restore brings it back under the same id.
    EXPECT_TRUE(wait(files.remove(avatar.fileId)).isDeleted());
    EXPECT_EQ(wait(files.list(false)).size(), 2);
    EXPECT_EQ(wait(files.list(true)).size(), 3);
    EXPECT_EQ(wait(files.getState()).activeFiles, 2);
    EXPECT_FALSE(wait(files.restore(avatar.fileId)).isDeleted());
    EXPECT_EQ(wait(files.list(false)).size(), 3);
}

TEST_F(ServicesLocalServerTest, Stories_AreMarkedPerUser_ThePictureComesWithoutTheToken)
{
    // The pictures go through an HttpClient of their own, built without the Authorization header
    // that the fixture's client was given; the last check of the test relies on this separation.
    auto media = std::make_shared<HttpStoryMediaClient>(
        std::make_shared<HttpClient>(HttpClientOptions{}, std::make_shared<QtHttpTransport>(timers)));
    VevuviStoryRemoteDataSource stories(client, media, server.baseUrl());
    const VevuviStoryFeed feed = wait(stories.fetchActive(41, u"linux"_s));
    ASSERT_EQ(feed.stories.size(), 3);
    EXPECT_EQ(feed.unseenCount, 3);
    wait(stories.markViewed(feed.stories.first().storyId, u"linux"_s, 41));
    // One of three stories is marked, so 3 - 1 = 2 remain unseen on a fresh fetch from the server.
    EXPECT_EQ(wait(stories.fetchActive(41, u"linux"_s)).unseenCount, 2);
    const QByteArray picture = wait(stories.fetchMedia(feed.stories[1]));
    // A PNG file begins with these four bytes. The escape ends before P, which is not a hex digit.
    EXPECT_TRUE(picture.startsWith("\x89PNG"));
    const QList<testing::FakeServerRequest> asked = server.requestsTo("GET", u"/api/v1/test/stories/picture.png"_s);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_FALSE(asked.first().header("Authorization"));
}

} // namespace
} // namespace vevuvi

namespace vevuvi {
namespace {

// The base fixture has no parameter, so WithParamInterface adds GetParam(), and a fault case gets
// a newly started server from SetUp().
class CloudBackupBadAnswersTest : public ServicesLocalServerTest,
                                  public ::testing::WithParamInterface<testing::FaultCase> {};

TEST_P(CloudBackupBadAnswersTest, AListAnsweredBadly_EndsInAFailureWithTheTextOfItsFault)
{
    // The fault is queued first so that it is what the bloc's opening list request receives.
    testing::queueFault(server, "GET", u"/api/v1/backups"_s, GetParam());
    auto bloc = std::make_shared<CloudBackupBloc>(
        std::make_shared<CloudBackupRepositoryImpl>(std::make_shared<VevuviCloudBackupRemoteDataSource>(client)),
        [] {});
    bloc->add(CloudBackupStarted{});
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == CloudBackupStatus::failure; }));
    EXPECT_PERSIAN_EQ(bloc->state().message.value_or(QString()), GetParam().shownText);
    bloc->close();
}

INSTANTIATE_TEST_SUITE_P(Faults, CloudBackupBadAnswersTest, ::testing::ValuesIn(testing::serverFaultCases()),
                         [](const ::testing::TestParamInfo<testing::FaultCase> &info) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so spaces and hyphens are taken out: "a-b c" would become "abc".
                             // Two fault names must not become equal this way, since test names
                             // have to be unique.
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(u' ').remove(u'-');
                             return name.toStdString();
                         });

} // namespace
} // namespace vevuvi
