#include "sync_engine_fixture.h"

#include "core/shared/json.h"
#include "core/sync/vevuvi_sync_revision_source.h"
#include "support/network/fake_network_info.h"

#include <gmock/gmock.h>

namespace vevuvi::testing {
namespace {

// One watch over the fake server's event stream, signed in as user-1.
class SyncRevisionSourceTest : public SyncEngineFixture {
protected:
    void SetUp() override
    {
        SyncEngineFixture::SetUp();
        signIn();
        source = std::make_shared<VevuviSyncRevisionSource>(stack.apiClient, timers);
        // An event request's own timer (its connect time-out) starts before it is sent, and it
        // has no receive time-out, so a timer started after its arrival is a wait its answer caused.
        QObject::connect(&server, &FakeApiServer::requestReceived, [this] {
            const QString path = server.log().last().path;
            timersAtArrival.insert(path, timers->startedCount());
            if (path == QString::fromUtf16(FakeSyncRoutes::eventsPath))
                arrivals.append(timers->now());
        });
    }

    void TearDown() override
    {
        watch.reset();
        SyncEngineFixture::TearDown();
    }

    void startWatch()
    {
        watch = source->watchRevisions({.onRevision = [this](qint64 r) { revisions.append(r); },
                                        .onError = [this](std::exception_ptr) { ++errors; },
                                        .onDone = [this] { ++dones; }});
    }

    int connections() const { return requestsTo("GET", FakeSyncRoutes::eventsPath); }

    // Waits (in real time) for the number of connections, with no fake time passing.
    bool awaitConnections(int count)
    {
        return pumpUntil([&] { return connections() >= count; });
    }

    // Waits until the answer to the last request to `path` has made the client start a timer.
    bool awaitWaitAfterLast(const char16_t *path)
    {
        return pumpUntil([&] { return timers->startedCount() > timersAtArrival.value(QString::fromUtf16(path)); });
    }

    // Waits for the next connection, or for the wait that the last answer started, which it
    // then lets pass in fake time; gives the fake time between that connection and the one
    // before (the first counts from zero). None when the watch ends without connecting again.
    std::optional<qint64> nextReconnectAfter()
    {
        const int target = connections() + 1;
        const auto waitStarted = [&] {
            return timers->startedCount() > timersAtArrival.value(QString::fromUtf16(FakeSyncRoutes::eventsPath));
        };
        if (!pumpUntil([&] { return connections() >= target || waitStarted() || !watch->isRunning(); }))
            return std::nullopt;
        if (connections() < target) {
            const std::optional<Duration> due = timers->nextDueIn();
            if (!waitStarted() || !due)
                return std::nullopt;
            timers->advance(*due);
            if (!awaitConnections(target))
                return std::nullopt;
        }
        const qsizetype n = arrivals.size();
        const Duration gap = n >= 2 ? arrivals[n - 1] - arrivals[n - 2] : arrivals[n - 1];
        return std::chrono::duration_cast<std::chrono::milliseconds>(gap).count();
    }

    // The gaps before each of the next `count` connections.
    QList<qint64> nextGaps(int count)
    {
        QList<qint64> gaps;
        for (int i = 0; i < count; ++i)
            gaps.append(nextReconnectAfter().value_or(-1));
        return gaps;
    }

    std::shared_ptr<VevuviSyncRevisionSource> source;
    std::unique_ptr<SyncRevisionWatch> watch;
    QList<qint64> revisions;
    QList<Duration> arrivals;
    QHash<QString, quint64> timersAtArrival;
    int errors = 0;
    int dones = 0;
};

TEST_F(SyncRevisionSourceTest, TheRequestAndEachChangeOfTheUser)
{
    startWatch();
    ASSERT_TRUE(awaitConnections(1));
    const FakeServerRequest request = server.requestsTo("GET", QString::fromUtf16(FakeSyncRoutes::eventsPath)).first();
    EXPECT_EQ(request.header("Accept"), "text/event-stream");
    EXPECT_EQ(request.header("Cache-Control"), "no-cache");
    EXPECT_TRUE(request.header("Authorization"));
    ASSERT_TRUE(pumpUntil([&] { return routes.openEventStreams(u"user-1"_s) == 1; }));

    routes.writeAsOtherDevice(u"user-1"_s, u"task"_s, id(1), {{u"id"_s, id(1)}});
    routes.writeAsOtherDevice(u"user-2"_s, u"task"_s, id(2), {{u"id"_s, id(2)}});
    routes.writeAsOtherDevice(u"user-1"_s, u"task"_s, id(3), {{u"id"_s, id(3)}});
    ASSERT_TRUE(pumpUntil([&] { return revisions.size() == 2; }));
    EXPECT_EQ(revisions, (QList<qint64>{1, 2}));

    wait(watch->cancel());
    EXPECT_FALSE(watch->isRunning());
    EXPECT_TRUE(pumpUntil([&] { return routes.openEventStreams(u"user-1"_s) == 0; }));
    EXPECT_EQ(errors + dones, 0);
}

TEST_F(SyncRevisionSourceTest, TheNetworkComingBack_ReplacesTheConnectionAtOnce)
{
    auto network = std::make_shared<FakeNetworkInfo>();
    source = std::make_shared<VevuviSyncRevisionSource>(stack.apiClient, timers, std::chrono::seconds(1),
                                                        std::chrono::seconds(30), network);
    startWatch();
    ASSERT_TRUE(pumpUntil([&] { return routes.openEventStreams(u"user-1"_s) == 1; }));
    network->setOnline(false);
    pumpTurns();
    EXPECT_EQ(connections(), 1);
    network->setOnline(true);
    ASSERT_TRUE(awaitConnections(2));
    // The write goes out on the new stream only once the replaced one has closed on the server too.
    ASSERT_TRUE(pumpUntil([&] { return routes.onlyNewestEventStreamOpen(u"user-1"_s); }));
    routes.writeAsOtherDevice(u"user-1"_s, u"task"_s, id(1), {{u"id"_s, id(1)}});
    ASSERT_TRUE(pumpUntil([&] { return revisions.size() == 1; }));
    EXPECT_EQ(errors + dones, 0);
}

TEST(SyncRevisionOfTest, IntegersNumbersAndTextAtLeastZero)
{
    const auto of = [](const char *json) {
        return VevuviSyncRevisionSource::revisionOf(parseJson(QString::fromUtf8(json)));
    };
    EXPECT_EQ(of(R"({"revision": 7})"), 7);
    EXPECT_EQ(of(R"({"revision": 7.9})"), 7);
    EXPECT_EQ(of(R"({"revision": "42"})"), 42);
    EXPECT_EQ(of(R"({"revision": 0})"), 0);
    EXPECT_FALSE(of(R"({"revision": -1})"));
    EXPECT_FALSE(of(R"({"revision": "-3"})"));
    EXPECT_FALSE(of(R"({"revision": "x"})"));
    EXPECT_FALSE(of(R"({"revision": true})"));
    EXPECT_FALSE(of(R"({"other": 1})"));
    EXPECT_FALSE(of(R"([1])"));
}

TEST_F(SyncRevisionSourceTest, EventNamesAndData_TextRevisionUnderAnyNameButReconnect)
{
    startWatch();
    ASSERT_TRUE(pumpUntil([&] { return routes.openEventStreams(u"user-1"_s) == 1; }));
    routes.sendEvent(u"user-1"_s, "data: {\"revision\": \"42\"}\n\n"
                                  "event: other\ndata: {\"revision\": 43}\n\n"
                                  "data: {\"revision\": -1}\n\n"
                                  ": comment\n"
                                  "data:\n\n");
    ASSERT_TRUE(pumpUntil([&] { return revisions.size() == 2; }));
    pumpTurns(30);
    EXPECT_EQ(revisions, (QList<qint64>{42, 43}));

    // "reconnect" closes the connection and connects again after 1 s.
    routes.sendEvent(u"user-1"_s, "event: reconnect\ndata: {\"revision\": 99}\n\n");
    EXPECT_EQ(nextReconnectAfter(), 1000);
    EXPECT_EQ(revisions, (QList<qint64>{42, 43}));
    EXPECT_EQ(connections(), 2);
}

TEST_F(SyncRevisionSourceTest, RefusalsWaitDoubling_AndALineStartsAgainAtOneSecond)
{
    // The retry step tries each refused GET twice more (400 ms, 800 ms) before the loop waits.
    routes.queueFaults(Route::events, QList<Fault>(18, Fault::withStatus(503)));
    startWatch();
    ASSERT_TRUE(awaitConnections(1));
    const QList<qint64> gaps = nextGaps(18);
    QList<qint64> waits;
    for (qsizetype i = 2; i < gaps.size(); i += 3) {
        EXPECT_EQ(gaps[i - 2], 400);
        EXPECT_EQ(gaps[i - 1], 800);
        waits.append(gaps[i]);
    }
    EXPECT_EQ(waits, (QList<qint64>{1000, 2000, 4000, 8000, 16000, 30000}));
    // The next connection is served; once the client has read from it (a revision arrived), the
    // server ends it. Cutting before the client read anything lets Qt resend the request at once.
    ASSERT_TRUE(pumpUntil([&] { return routes.openEventStreams(u"user-1"_s) == 1; }));
    routes.sendEvent(u"user-1"_s, "data: {\"revision\": 7}\n\n");
    ASSERT_TRUE(pumpUntil([&] { return revisions.size() == 1; }));
    routes.cutEventStreams(u"user-1"_s);
    EXPECT_EQ(nextReconnectAfter(), 1000);
    EXPECT_EQ(errors, 0);
}

TEST_F(SyncRevisionSourceTest, AnAnswerEndingAtOnceOrCutMidEvent_KeepsDoubling)
{
    FakeServerAnswer endsAtOnce = FakeServerAnswer::text(200, {}, "text/event-stream");
    routes.queueFaults(Route::events, {Fault::raw(endsAtOnce), Fault::raw(endsAtOnce), Fault::raw(endsAtOnce)});
    startWatch();
    ASSERT_TRUE(awaitConnections(1));
    EXPECT_EQ(nextReconnectAfter(), 1000);
    EXPECT_EQ(nextReconnectAfter(), 2000);
    EXPECT_EQ(nextReconnectAfter(), 4000);

    // Served now (the client has read a first event): a cut in the middle of the next event
    // announces nothing.
    ASSERT_TRUE(pumpUntil([&] { return routes.openEventStreams(u"user-1"_s) == 1; }));
    routes.sendEvent(u"user-1"_s, "data: {\"revision\": 7}\n\n");
    ASSERT_TRUE(pumpUntil([&] { return revisions.size() == 1; }));
    routes.cutEventStreams(u"user-1"_s, "event: revision\ndata: {\"revis");
    EXPECT_EQ(nextReconnectAfter(), 1000);
    EXPECT_EQ(revisions, (QList<qint64>{7}));
    EXPECT_EQ(errors, 0);
}

TEST_F(SyncRevisionSourceTest, InvalidJson_Reconnects)
{
    startWatch();
    ASSERT_TRUE(pumpUntil([&] { return routes.openEventStreams(u"user-1"_s) == 1; }));
    routes.sendEvent(u"user-1"_s, "data: {nope\n\n");
    EXPECT_EQ(nextReconnectAfter(), 1000);
    EXPECT_EQ(errors, 0);
}

class SyncRevisionRefusalTest : public SyncRevisionSourceTest, public ::testing::WithParamInterface<int> {};

TEST_P(SyncRevisionRefusalTest, ARefusedSession_EndsTheWatchWithItsError)
{
    routes.queueFaults(Route::events, QList<Fault>(3, Fault::withStatus(GetParam())));
    startWatch();
    ASSERT_TRUE(pumpUntil([&] { return errors == 1; }));
    EXPECT_FALSE(watch->isRunning());
    EXPECT_EQ(nextReconnectAfter(), std::nullopt);
    EXPECT_EQ(dones, 0);
}

INSTANTIATE_TEST_SUITE_P(Statuses, SyncRevisionRefusalTest, ::testing::Values(401, 403));

TEST_F(SyncRevisionSourceTest, CancellingWakesTheBackOffSleep)
{
    routes.queueFaults(Route::events, QList<Fault>(3, Fault::withStatus(503)));
    startWatch();
    ASSERT_TRUE(awaitConnections(1));
    EXPECT_EQ(nextGaps(2), (QList<qint64>{400, 800}));
    // The loop sleeps its first second now.
    ASSERT_TRUE(awaitWaitAfterLast(FakeSyncRoutes::eventsPath));
    ASSERT_EQ(timers->nextDueIn(), std::optional<Duration>(1s));
    QCoro::Task<void> cancelling = watch->cancel();
    ASSERT_TRUE(pumpUntil([&] { return !watch->isRunning(); }, 2000));
    wait(std::move(cancelling));
    timers->advance(5s);
    pumpTurns(30);
    EXPECT_EQ(connections(), 3);
}

} // namespace
} // namespace vevuvi::testing

namespace vevuvi::testing {
namespace {

TEST_F(SyncRevisionSourceTest, CancellingDuringTheRequestsOwnRetryDelay_EndsTheWatch)
{
    routes.queueFaults(Route::events, QList<Fault>(3, Fault::withStatus(503)));
    startWatch();
    ASSERT_TRUE(awaitConnections(1));
    // The request waits its 400 ms before sending again.
    ASSERT_TRUE(awaitWaitAfterLast(FakeSyncRoutes::eventsPath));
    ASSERT_EQ(timers->nextDueIn(), std::optional<Duration>(400ms));
    QCoro::Task<void> cancelling = watch->cancel();
    ASSERT_TRUE(pumpUntil([&] { return !watch->isRunning(); }, 2000));
    wait(std::move(cancelling));
    timers->advance(5s);
    pumpTurns(30);
    EXPECT_EQ(connections(), 1);
    EXPECT_EQ(errors + dones, 0);
}

} // namespace
} // namespace vevuvi::testing

namespace vevuvi::testing {
namespace {

TEST_F(SyncRevisionSourceTest, CancellingWhileItsFailureWaitsBehindAnotherRequestsResend_EndsTheWatch)
{
    // Another request's re-send hangs, so the event request's failure waits its turn.
    routes.queueFaults(Route::state, {Fault::withStatus(503), Fault::hang()});
    QCoro::Task<RemoteSyncState> state = engine.remote->getState();
    ASSERT_TRUE(pumpUntil([&] { return requestsTo("GET", FakeSyncRoutes::statePath) == 1; }));
    // Its answer arrived once its retry delay is the next timer (its own time-outs are gone).
    ASSERT_TRUE(pumpUntil([&] { return timers->nextDueIn() == std::optional<Duration>(400ms); }));
    timers->advance(400ms);
    ASSERT_TRUE(pumpUntil([&] { return requestsTo("GET", FakeSyncRoutes::statePath) == 2; }));

    routes.queueFaults(Route::events, {Fault::withStatus(503)});
    startWatch();
    ASSERT_TRUE(awaitConnections(1));
    pumpTurns(30);
    QCoro::Task<void> cancelling = watch->cancel();
    EXPECT_TRUE(pumpUntil([&] { return !watch->isRunning(); }, 2000));
    wait(std::move(cancelling));
    EXPECT_EQ(connections(), 1);

    // The hung re-send still ends as it would have, and the queue behind it moves on.
    server.stop();
    EXPECT_THROW(runWithTime(std::move(state)), NetworkException);
}

} // namespace
} // namespace vevuvi::testing
