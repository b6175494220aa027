/*
 * Changes the signed-in user while sync work is still running and checks that one user's tasks,
 * cursor and requests stay apart from the other's. The fake server holds a request at a chosen
 * point, the test pumps events until that request has arrived, makes the switch and then awaits
 * the old work to its end. Time is measured on the fake timers against a four second deadline, so
 * little real time passes. The last test swaps in a revision watch that does not stop, to reach
 * the deadline itself.
 */
#include "sync_engine_fixture.h"

#include "core/errors/core_error.h"
#include "core/sync/sync_revision_source.h"
#include "core/sync/vorrel_sync_metadata_store.h"

#include <gmock/gmock.h>

namespace vevuvi::testing {
namespace {

class SyncAccountSwitchTest : public SyncEngineFixture {
protected:
    // Counts what the server has logged since the last clearLog, so a test clears the log right
    // before the pass it measures.
    int pulls() const { return requestsTo("GET", FakeSyncRoutes::pullPath); }

    // Each record carries its user as owner, which localOwners reads back. The tests give the
    // users separate number ranges, from 1001 and from 2001, so a leaked task would add a key
    // instead of overwriting one.
    void writeRemote(const QString &user, int first, int count)
    {
        for (int i = first; i < first + count; ++i)
            routes.writeAsOtherDevice(user, u"task"_s, id(i), {{u"id"_s, id(i)}, {u"owner"_s, user}});
    }

    // The owners named by the local tasks of the active scope.
    QSet<QString> localOwners() const
    {
        QSet<QString> owners;
        for (const Value &value : database->values(tasks()))
            owners.insert(value.toMap().value(u"owner"_s).toString());
        return owners;
    }
};

TEST_F(SyncAccountSwitchTest, ASwitchToUser2WhileUser1sPageTwoHangs_KeepsEachScopeToItsOwnUser)
{
    // Opens user-1's own store scope first, so that the tasks and the cursor of the pass land
    // there and are found again after switching back.
    wait(isolation->activateAccount(u"user-1"_s));
    ASSERT_TRUE(activate(u"user-1"_s));
    // 150 records make two pages, 100 and 50, so the pass has something stored and something
    // outstanding when the switch comes.
    writeRemote(u"user-1"_s, 1001, 150);
    writeRemote(u"user-2"_s, 2001, 5);
    server.clearLog();
    // The faults go to the pulls in order: page one is answered at once, page two gets no answer.
    routes.queueFaults(Route::pull, {Fault::slow(0ms), Fault::hang()});
    QCoro::Task<SyncProgress> pass = manager->synchronize();
    // The request for page two shows that page one is done. Switching earlier would leave the 100
    // tasks and the cursor of 100 checked below to timing.
    ASSERT_TRUE(pumpUntil([&] { return pulls() == 2; }));

    signIn(u"user-2"_s);
    const Duration before = timers->now();
    runWithTime(isolation->activateAccount(u"user-2"_s));
    EXPECT_LT(timers->now() - before, 4s);
    // The old pass is awaited before user-2's activation starts its own, so the two do not
    // overlap.
    runWithTime(std::move(pass));
    ASSERT_TRUE(runWithTime(manager->activateAccount(u"user-2"_s)));
    EXPECT_EQ(manager->progress().status, SyncStatus::succeeded);

    EXPECT_EQ(localOwners(), QSet<QString>{u"user-2"_s});
    EXPECT_EQ(database->keys(tasks()).size(), 5);
    EXPECT_EQ(engine.cursors->read(u"user-2"_s).cursor, 5);
    // The cursor of 100 was stored in user-1's scope; the same lookup in user-2's scope finds
    // nothing and gives 0.
    EXPECT_EQ(engine.cursors->read(u"user-1"_s).cursor, 0);

    // Back in user-1's scope: page 1 only, its cursor, nothing of user-2.
    signIn(u"user-1"_s);
    runWithTime(isolation->activateAccount(u"user-1"_s));
    EXPECT_EQ(localOwners(), QSet<QString>{u"user-1"_s});
    EXPECT_EQ(database->keys(tasks()).size(), 100);
    EXPECT_EQ(engine.cursors->read(u"user-1"_s).cursor, 100);
    EXPECT_EQ(engine.cursors->read(u"user-2"_s).cursor, 0);
    // Pulled tasks must not be taken for user edits, or they would come back to the server as
    // pushes.
    EXPECT_TRUE(routes.receivedMutations().isEmpty());
}

TEST_F(SyncAccountSwitchTest, ASessionSavedForUser2DuringUser1sPass_RefusesUser1sNextRequest)
{
    ASSERT_TRUE(activate(u"user-1"_s));
    // 250 records need three pages, so a third request would follow if the changed session went
    // unnoticed.
    writeRemote(u"user-1"_s, 1001, 250);
    writeRemote(u"user-2"_s, 2001, 5);
    server.clearLog();
    // The 300 ms on page two leave room to save the other session while that request is under way.
    routes.queueFaults(Route::pull, {Fault::slow(0ms), Fault::slow(300ms)});
    QCoro::Task<SyncProgress> pass = manager->synchronize();
    ASSERT_TRUE(pumpUntil([&] { return pulls() == 2; }));
    signIn(u"user-2"_s);
    const SyncProgress result = runWithTime(std::move(pass));

    EXPECT_EQ(result.status, SyncStatus::failed);
    EXPECT_EQ(pulls(), 2);
    EXPECT_EQ(localOwners(), QSet<QString>{u"user-1"_s});
    // Page two was requested for user-1, so the bound accepts it stored or dropped: 200 tasks or
    // 100.
    EXPECT_LE(database->keys(tasks()).size(), 200);
    EXPECT_EQ(engine.cursors->read(u"user-2"_s).cursor, 0);
    for (const FakeServerRequest &request : server.log())
        EXPECT_NE(auth.userOf(request), std::optional<QString>(u"user-2"_s)) << request.path.toStdString();
    EXPECT_TRUE(routes.receivedMutations().isEmpty());
}

// A request waiting on a session refresh that does not come: the switch ends it in time, the
// refresh goes on by itself.
class SyncSwitchRefreshTest : public SyncAccountSwitchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SyncSwitchRefreshTest, ARequestWaitingOnARefresh_EndsWithinTheDeadline)
{
    const bool afterRefusal = GetParam();
    // Lifetimes must be set before activate issues the tokens. 60 seconds is less than the five
    // minutes the clock moves below, so the client sees the expiry itself; in the other case only
    // the server refuses the token.
    if (!afterRefusal)
        auth.setLifetimes(60, 3600);
    ASSERT_TRUE(activate(u"user-1"_s));
    FakeServerAnswer hanging;
    hanging.hang = true;
    auth.interruptRefreshes({hanging});
    if (afterRefusal)
        auth.expireAccessToken(pair.accessToken); // a 401, then the forced refresh
    else
        clock->advance(std::chrono::minutes(5)); // the access token has run out

    // Taken as a baseline, so that refreshes made during activation do not count.
    const int refreshes = auth.refreshCalls();
    QCoro::Task<RemoteSyncState> state = engine.remote->getState();
    ASSERT_TRUE(pumpUntil([&] { return auth.refreshCalls() == refreshes + 1; }));
    pumpTurns(20);
    const Duration before = timers->now();
    runWithTime(manager->prepareForAccountSwitch(), 100ms);
    EXPECT_THROW(runWithTime(std::move(state), 100ms), NetworkException);
    EXPECT_LT(timers->now() - before, 4s);
}

// The suffix names the case in the test output: false gives BeforeSending, true gives AfterA401.
INSTANTIATE_TEST_SUITE_P(Ways, SyncSwitchRefreshTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "AfterA401" : "BeforeSending"; });

// A revision watch whose cancel never ends, until the test lets it.
class StubbornWatch final : public SyncRevisionWatch {
public:
    explicit StubbornWatch(SharedFuture<void> release) : _release(std::move(release)) {}
    QCoro::Task<void> cancel() override
    {
        // The copy lives in the coroutine's own frame, so the wait does not depend on the watch
        // object still existing.
        const SharedFuture<void> release = _release;
        co_await release;
    }
    bool isRunning() const override { return !_release.isCompleted(); }

private:
    SharedFuture<void> _release;
};

class StubbornRevisions final : public SyncRevisionSource {
public:
    SharedFuture<void> release;
    // The listener is dropped, so no revision is reported; the watch matters only for how it
    // stops.
    std::unique_ptr<SyncRevisionWatch> watchRevisions(SyncRevisionListener) override
    {
        return std::make_unique<StubbornWatch>(release);
    }
};

TEST_F(SyncAccountSwitchTest, WorkThatCannotStop_FailsTheSwitchWithTheDeadlineError)
{
    auto revisions = std::make_shared<StubbornRevisions>();
    // A second manager over the fixture's own parts, differing only in its revision source. The
    // fixture's manager is not activated in this test.
    auto stubborn = std::make_shared<SyncManager>(SyncManagerParts{.scopeStore = engine.scopeStore,
                                                                   .migrator = engine.migrator,
                                                                   .observer = engine.observer,
                                                                   .networkInfo = networkInfo,
                                                                   .clock = clock,
                                                                   .pull = engine.pull,
                                                                   .queue = engine.queue,
                                                                   .remote = engine.remote,
                                                                   .revisions = revisions,
                                                                   .worker = engine.worker,
                                                                   .timers = timers});
    signIn(u"user-1"_s);
    ASSERT_TRUE(runWithTime(stubborn->activateAccount(u"user-1"_s)));
    ASSERT_TRUE(stubborn->isWatchingRevisions());

    const Duration before = timers->now();
    try {
        runWithTime(stubborn->prepareForAccountSwitch(), 100ms);
        // Reached only when nothing was thrown; without it a switch that wrongly succeeds would
        // pass the test.
        ADD_FAILURE() << "no failure";
    } catch (const TimeoutError &error) {
        EXPECT_EQ(error.message(), u"Account-bound sync work did not stop before the switch deadline."_s);
        EXPECT_EQ(error.durationMs(), 4000);
    }
    // Fake time moves in steps of 100 ms, so the end is bracketed between 4 and 5 seconds instead
    // of compared exactly.
    EXPECT_GE(timers->now() - before, 4s);
    EXPECT_LT(timers->now() - before, 5s);

    // Lets the pending cancel finish before the manager is disposed. TearDown disposes only the
    // fixture's manager, so this one is disposed here.
    revisions->release.complete();
    pumpTurns(10);
    stubborn->dispose();
}

} // namespace
} // namespace vevuvi::testing
