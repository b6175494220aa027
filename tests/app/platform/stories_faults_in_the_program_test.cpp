// The Today header's stories in the running program when the local test server answers the feed
// badly: the entry goes quietly and no load is left running, the next good answer brings it back,
// an unreadable story is left out with the others offered, and a feed near the answer bound keeps
// the window's thread turning.
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/security/token_manager.h"
#include "features/dashboard/ui/today_header.h"
#include "features/stories/domain/story_repository.h"
#include "support/local_server/local_server_routes.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_fault_answers.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::FakeServerAnswer;
using testing::FaultCase;

const QString kStoriesUser = u"u1"_s;
const QString kFeedPath = u"/api/v1/stories/active"_s;

ValueMap storyAnswer(const QString &id)
{
    return ValueMap{{u"storyId"_s, id},
                    {u"type"_s, u"text"_s},
                    {u"durationSeconds"_s, qint64(6)},
                    {u"viewed"_s, false},
                    {u"completed"_s, false},
                    {u"title"_s, u"تازه‌های این نسخه"_s},
                    {u"startsAt"_s, u"2025-01-01T00:00:00Z"_s},
                    {u"expiresAt"_s, u"2099-01-01T00:00:00Z"_s}};
}

FakeServerAnswer feedAnswer(const ValueList &stories)
{
    return FakeServerAnswer::json(200, ValueMap{{u"stories"_s, stories}, {u"unseenCount"_s, qint64(stories.size())}});
}

// A feed just under the answer bound, each story readable.
QByteArray hugeFeed()
{
    return testing::listNearTheBound("stories", "\"unseenCount\":1", [](int i) -> QByteArray {
        return "{\"storyId\":\"s" + QByteArray::number(i)
               + "\",\"type\":\"text\",\"durationSeconds\":6,\"viewed\":false,\"completed\":false,"
                 "\"title\":\"تازه‌های نسخه\",\"body\":\"یادآورها هوشمندتر شده‌اند.\",\"backgroundKey\":\"ocean\","
                 "\"cta\":null,\"mediaUrl\":null,\"startsAt\":\"2025-01-01T00:00:00Z\","
                 "\"expiresAt\":\"2099-01-01T00:00:00Z\"}";
    });
}

std::string faultName(const ::testing::TestParamInfo<FaultCase> &info)
{
    QString name = QString::fromLatin1(info.param.name);
    name.remove(u' ').remove(u'-');
    return name.toStdString();
}

// The shared catalogue and the faults the client gets over by itself.
QList<FaultCase> storyFaultCases()
{
    return testing::serverFaultCases() << testing::sessionRefusedOnce()
                                       << testing::slowAnswer(feedAnswer(
                                              {storyAnswer(u"a"_s), storyAnswer(u"b"_s), storyAnswer(u"c"_s)}));
}

class StoryFaultsTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(serverDir.isValid());
        ASSERT_TRUE(server.start());
        routes = testing::mountAllRoutes(
            server, {.syncStore = std::make_shared<testing::SqliteSyncStore>(serverDir.filePath(u"state.sqlite"_s))});
        serverUrl = server.baseUrl().toString();
        ProgramFixture::SetUp();
        const testing::FakeAuthRoutes::IssuedPair pair = routes.auth->signInAs(kStoriesUser);
        testing::waitFor(container.get<TokenManager>()->saveSession(routes.auth->sessionOf(pair, clock->utcNow())));
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(kStoriesUser));
    }

    void TearDown() override
    {
        header.reset();
        testing::runLoop();
        ProgramFixture::TearDown();
        server.stop();
    }

    // The header with the program's story repository, shown; its first load is the route's feed.
    void showHeader()
    {
        DashboardPremiumHeader::Inputs inputs;
        inputs.displayName = u"سارا"_s;
        inputs.storyRepository = container.get<StoryRepository>();
        inputs.platform = u"windows"_s;
        inputs.appBuildNumber = 41;
        inputs.clock = clock;
        header = std::make_unique<DashboardPremiumHeader>(inputs);
        header->setLayoutDirection(Qt::RightToLeft);
        header->resize(900, 120);
        header->show();
    }

    // Turns the loop until `done` holds; the client's retry waits pass on the fake clock, a second
    // of it every 50 ms, so a request in flight never meets its time-out.
    template <typename Predicate>
    bool settle(Predicate done, int limitMs = 20000)
    {
        QDeadlineTimer deadline(limitMs);
        QElapsedTimer real;
        real.start();
        qint64 advancedAt = 0;
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
            if (real.elapsed() - advancedAt >= 50) {
                advancedAt = real.elapsed();
                timers->advance(std::chrono::seconds(1));
            }
        }
        return true;
    }

    qsizetype offered() const { return header->feed() ? header->feed()->stories.size() : -1; }

    QTemporaryDir serverDir;
    testing::FakeApiServer server;
    testing::LocalServerRoutes routes;
    std::unique_ptr<DashboardPremiumHeader> header;
};

class StoryFeedFaultTest : public StoryFaultsTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(StoryFeedFaultTest, TheEntryGoesQuietly_NoLoadIsLeftRunning_AndTheNextAnswerBringsItBack)
{
    const FaultCase &fault = GetParam();
    showHeader();
    ASSERT_TRUE(settle([&] { return !header->isLoadingStories() && header->storyEntry(); }));
    ASSERT_EQ(offered(), 3);

    testing::queueFault(server, "GET", kFeedPath, fault);
    QCoro::Task<void> loading = header->loadStories();
    ASSERT_TRUE(settle([&] { return loading.isReady(); }));
    EXPECT_FALSE(header->isLoadingStories());
    if (fault.shownText.isEmpty()) {
        EXPECT_EQ(offered(), 3);
        EXPECT_NE(header->storyEntry(), nullptr);
    } else {
        EXPECT_EQ(offered(), -1);
        EXPECT_EQ(header->storyEntry(), nullptr);
    }

    QCoro::Task<void> again = header->loadStories();
    ASSERT_TRUE(settle([&] { return again.isReady(); }));
    EXPECT_EQ(offered(), 3);
    // The entry comes back shown (it is shown with the header's next turn on a loaded machine).
    ASSERT_TRUE(settle([&] { return header->storyEntry() && header->storyEntry()->isVisibleTo(header.get()); }));
}

INSTANTIATE_TEST_SUITE_P(Faults, StoryFeedFaultTest, ::testing::ValuesIn(storyFaultCases()), faultName);

TEST_F(StoryFaultsTest, AnUnreadableStory_IsLeftOut_WithTheOthersOffered)
{
    ValueMap noExpiry = storyAnswer(u"b"_s);
    noExpiry.remove(Value(u"expiresAt"_s));
    server.queueFaults("GET", kFeedPath, {feedAnswer({storyAnswer(u"a"_s), noExpiry, Value(7), storyAnswer(u"c"_s)})});
    showHeader();
    ASSERT_TRUE(settle([&] { return !header->isLoadingStories() && header->feed(); }));
    QStringList ids;
    for (const VevuviStory &story : header->feed()->stories)
        ids.append(story.storyId);
    EXPECT_EQ(ids, (QStringList{u"a"_s, u"c"_s}));
    EXPECT_NE(header->storyEntry(), nullptr);
}

TEST_F(StoryFaultsTest, AFeedNearTheAnswerBound_IsReadWhole_AndOffered)
{
    server.queueFaults("GET", kFeedPath, {FakeServerAnswer::text(200, hugeFeed(), "application/json")});
    showHeader();
    ASSERT_TRUE(settle([&] { return !header->isLoadingStories() && header->feed(); }));
    testing::runLoop(10);
    EXPECT_GT(offered(), 10000);
    EXPECT_NE(header->storyEntry(), nullptr);
}

} // namespace
} // namespace vevuvi
