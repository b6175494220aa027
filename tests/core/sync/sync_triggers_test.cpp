/*
 * Checks what starts a sync pass and what ends one, by counting the requests that reach a fake
 * server. Tests move the timers by hand and then pump the event loop, so an interval such as 300
 * seconds can be tried on both sides of its edge without waiting for it. The shared set-up leaves
 * an active account in a resumed app with its event stream open, and a test that counts from zero
 * clears the server's log first.
 */
#include "sync_engine_fixture.h"

#include "core/errors/core_error.h"

#include <gmock/gmock.h>

namespace vevuvi::testing {
namespace {

class SyncTriggersTest : public SyncEngineFixture {
protected:
    void SetUp() override
    {
        SyncEngineFixture::SetUp();
        lifecycle->setState(AppLifecycleState::resumed);
        ASSERT_TRUE(activate());
        // The stream must be open before a test cuts it or sends an event on it.
        ASSERT_TRUE(pumpUntil([&] { return routes.openEventStreams(u"user-1"_s) == 1; }));
    }

    int pulls() const { return requestsTo("GET", FakeSyncRoutes::pullPath); }
    void settle()
    {
        // A failed assertion here leaves only settle(), so the calling test still runs on. The 20
        // further turns let a follow-up pass show itself before pulls are counted.
        ASSERT_TRUE(pumpUntil([&] { return !manager->isPassRunning(); }));
        pumpTurns(20);
    }
    void start()
    {
        wait(engine.background->start());
        settle();
    }
};

TEST_F(SyncTriggersTest, StartPassesAtOnceThenEveryThreeHundredSeconds_StopThenStartPassesAgain)
{
    server.clearLog();
    start();
    EXPECT_EQ(pulls(), 1);
    // 299 s stays one second short of the interval; the next 1 s completes it.
    timers->advance(299s);
    settle();
    EXPECT_EQ(pulls(), 1);
    timers->advance(1s);
    settle();
    EXPECT_EQ(pulls(), 2);

    wait(engine.background->stop());
    EXPECT_FALSE(manager->isForeground());
    timers->advance(300s);
    settle();
    EXPECT_EQ(pulls(), 2);
    start();
    EXPECT_EQ(pulls(), 3);
    // The interval runs anew from the second start, so a full 300 s brings exactly one more pull.
    timers->advance(300s);
    settle();
    EXPECT_EQ(pulls(), 4);
}

TEST_F(SyncTriggersTest, TheNetworkBack_PassesAfter1200MsOnlyWhenStillConnected)
{
    start();
    server.clearLog();
    networkInfo->setOnline(false);
    timers->advance(500ms);
    networkInfo->setOnline(true);
    // The delay counts from the return online, not from the loss: 1199 ms is too early, and 1 ms
    // more reaches 1200.
    timers->advance(1199ms);
    settle();
    EXPECT_EQ(pulls(), 0);
    timers->advance(1ms);
    settle();
    EXPECT_EQ(pulls(), 1);

    // Back and lost again within 1200 ms: no pass.
    networkInfo->setOnline(false);
    networkInfo->setOnline(true);
    timers->advance(600ms);
    networkInfo->setOnline(false);
    // 600 ms online plus these 2 s goes well past the 1200 ms mark, so a pass that was merely late
    // would be seen.
    timers->advance(2s);
    settle();
    EXPECT_EQ(pulls(), 1);
}

TEST_F(SyncTriggersTest, HiddenClosesTheEventConnection_ResumedPassesAndReconnects)
{
    start();
    server.clearLog();
    lifecycle->setState(AppLifecycleState::hidden);
    EXPECT_FALSE(manager->isForeground());
    ASSERT_TRUE(pumpUntil([&] { return routes.openEventStreams(u"user-1"_s) == 0; }));
    EXPECT_FALSE(manager->isWatchingRevisions());
    // No revision reaches the manager while hidden.
    routes.writeAsOtherDevice(u"user-1"_s, u"task"_s, id(1), {{u"id"_s, id(1)}});
    // An absence can't be waited for, so a fixed number of turns gives an unwanted pull time to
    // arrive.
    pumpTurns(50);
    EXPECT_EQ(pulls(), 0);

    lifecycle->setState(AppLifecycleState::resumed);
    settle();
    // This one pull also fetches the task written while hidden, as the local row shows below.
    EXPECT_EQ(pulls(), 1);
    EXPECT_TRUE(pumpUntil([&] { return routes.openEventStreams(u"user-1"_s) == 1; }));
    EXPECT_TRUE(localTask(1));
}

TEST_F(SyncTriggersTest, RevisionsAboveTheLastPulledPassAtOnce_OneDuringAPassGetsOneFollowUp)
{
    server.clearLog();
    // The same revision: nothing.
    routes.sendEvent(u"user-1"_s, "data: {\"revision\": 0}\n\n");
    pumpTurns(60);
    EXPECT_EQ(pulls(), 0);

    routes.writeAsOtherDevice(u"user-1"_s, u"task"_s, id(1), {{u"id"_s, id(1)}});
    ASSERT_TRUE(pumpUntil([&] { return pulls() == 1; }));
    settle();
    EXPECT_EQ(manager->lastKnownRevision(), 1);
    EXPECT_TRUE(localTask(1));

    // A revision announced while a pass hangs on its pull, past what that pull reads.
    routes.queueFaults(Route::pull, {Fault::slow(300ms)});
    QCoro::Task<SyncProgress> pass = manager->synchronize();
    // The pull is logged when it arrives while its answer is still held back, so the event below
    // lands in the middle of the pass.
    ASSERT_TRUE(pumpUntil([&] { return pulls() == 2; }));
    routes.sendEvent(u"user-1"_s, "data: {\"revision\": 9}\n\n");
    pumpTurns(40);
    runWithTime(std::move(pass));
    settle();
    // One pull for the device's write, one for the slow pass and one follow-up make 3. The store
    // never reaches the announced revision 9, and still the follow-up must not repeat itself.
    EXPECT_EQ(pulls(), 3);
    pumpTurns(60);
    EXPECT_EQ(pulls(), 3);
}

TEST_F(SyncTriggersTest, ARefusedEventStream_EndsTheWatchUntilItIsStartedAgain)
{
    // Queued before the cut, so that the reconnection is what meets the 403.
    routes.queueFaults(Route::events, {Fault::withStatus(403)});
    routes.cutEventStreams(u"user-1"_s);
    pumpTurns(30);
    timers->advance(1s);
    pumpTurns(100);
    const int connections = requestsTo("GET", FakeSyncRoutes::eventsPath);
    timers->advance(60s);
    pumpTurns(60);
    EXPECT_EQ(requestsTo("GET", FakeSyncRoutes::eventsPath), connections);
    // The watch still counts as on after the refusal; only leaving and re-entering the foreground
    // opens a new stream.
    EXPECT_TRUE(manager->isWatchingRevisions());

    manager->setForeground(false);
    manager->setForeground(true);
    EXPECT_TRUE(pumpUntil([&] { return routes.openEventStreams(u"user-1"_s) == 1; }));
}

TEST_F(SyncTriggersTest, SwitchPreparation_EndsAHungPullAndTheWatchWithinTheDeadline)
{
    routes.queueFaults(Route::pull, {Fault::hang()});
    QCoro::Task<SyncProgress> pass = manager->synchronize();
    // Two connections mean the event stream and the hung pull are both open, so the preparation
    // has both to end.
    ASSERT_TRUE(
        pumpUntil([&] { return routes.openEventStreams(u"user-1"_s) == 1 && server.openConnectionCount() >= 2; }));
    const Duration before = timers->now();
    runWithTime(manager->prepareForAccountSwitch(), 100ms);
    EXPECT_LT(timers->now() - before, 4s);
    // The interrupted pass must finish without throwing; it reports the switch through the
    // progress message.
    runWithTime(std::move(pass));
    EXPECT_FALSE(manager->activeAccount());
    EXPECT_PERSIAN_EQ(manager->progress().message.value_or(QString()),
                      QString::fromUtf16(SyncManager::switchingMessage));
    EXPECT_FALSE(manager->isWatchingRevisions());
    EXPECT_FALSE(engine.observer->isStarted());

    // While suspended, requests fail as the switch.
    try {
        wait(engine.remote->getState());
        ADD_FAILURE() << "no failure";
    } catch (const NetworkException &error) {
        EXPECT_EQ(error.code(), u"sync_account_switch"_s);
    }
}

TEST_F(SyncTriggersTest, SwitchPreparation_EndsARequestInItsRetryDelay)
{
    // Several refusals are queued so that an early retry would not succeed and hide the delay
    // being tested.
    routes.queueFaults(Route::state, {Fault::withStatus(503), Fault::withStatus(503), Fault::withStatus(503)});
    QCoro::Task<RemoteSyncState> state = engine.remote->getState();
    ASSERT_TRUE(pumpUntil([&] { return requestsTo("GET", FakeSyncRoutes::statePath) == 1; }));
    // Lets the first 503 arrive, which leaves the request waiting between two tries.
    pumpTurns(30);
    const Duration before = timers->now();
    runWithTime(manager->prepareForAccountSwitch(), 100ms);
    EXPECT_THROW(runWithTime(std::move(state), 100ms), NetworkException);
    EXPECT_LT(timers->now() - before, 4s);
}

TEST_F(SyncTriggersTest, ASessionOfAnotherAccount_RefusesTheBoundRequests)
{
    signIn(u"user-2"_s);
    server.clearLog();
    try {
        wait(engine.remote->getState());
        ADD_FAILURE() << "no failure";
    } catch (const NetworkException &error) {
        EXPECT_EQ(error.code(), u"sync_account_switch"_s);
        EXPECT_EQ(error.kind(), NetworkFailureKind::cancelled);
    }
    // The refusal comes before anything is sent: the server sees no request under the wrong
    // session.
    EXPECT_EQ(requestsTo("GET", FakeSyncRoutes::statePath), 0);
}

} // namespace
} // namespace vevuvi::testing
