/*
 * Breaks a pull or a push off partway and checks that no queued change is lost and no remote one
 * is skipped. Faults are queued on the fake server first; then either a separate program is killed
 * while its request hangs, or the test's own manager runs a pass that loses its third page.
 * Afterwards the stored cursor, queue and task box are read, and a further pass has to continue
 * from them. In the killed cases the test opens the store after the program has ended, because
 * both use the same folder.
 */
#include "sync_engine_fixture.h"

#include <QProcess>

#include <gmock/gmock.h>

namespace vevuvi::testing {
namespace {

// The engine runs in a program of its own on this test's store folder and is killed when the
// fake server receives a chosen request; the test then opens the folder itself.
class SyncInterruptionTest : public SyncEngineFixture {
protected:
    // Starts the server and leaves the store closed: a test calls openEngine() itself once the
    // program is gone.
    void SetUp() override { ASSERT_TRUE(server.start()); }

    int pulls() const { return requestsTo("GET", FakeSyncRoutes::pullPath); }
    int pushes() const { return requestsTo("POST", FakeSyncRoutes::pushPath); }

    // Runs the program signed in as user-1 with the given task writes; kills it as soon as
    // `killWhen` holds after a request. True when it was killed.
    bool runKilled(const std::function<bool()> &killWhen, const QStringList &writes)
    {
        const FakeAuthRoutes::IssuedPair issued = auth.signInAs(u"user-1"_s);
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        bool killed = false;
        // Connected before the program starts, so its first request is seen too. The lambda holds
        // references to locals of this method, which is why it is disconnected before they go out
        // of scope.
        const QMetaObject::Connection watch = QObject::connect(&server, &FakeApiServer::requestReceived, [&] {
            if (!killed && killWhen() && program.state() != QProcess::NotRunning) {
                killed = true;
                program.kill();
            }
        });
        program.start(
            QStringLiteral(VEVUVI_SYNC_ENGINE_RUNNER),
            QStringList{dir.path(), server.baseUrl().toString(), u"user-1"_s, issued.accessToken, issued.refreshToken}
                + writes);
        EXPECT_TRUE(program.waitForStarted(10000));
        // Events are pumped here because QProcess learns of the program's end through the event
        // loop.
        EXPECT_TRUE(pumpUntil([&] { return program.state() == QProcess::NotRunning; }, 30000));
        QObject::disconnect(watch);
        // Error output was forwarded to the console, so standard output is what is left to show.
        if (!killed)
            ADD_FAILURE() << "the program ended by itself: " << program.readAllStandardOutput().toStdString();
        // Both halves are needed: a program that finished normally just before the kill reached it
        // has `killed` set but no crash exit, and that gives false.
        return killed && program.exitStatus() == QProcess::CrashExit;
    }

    static qint64 cursorAsked(const FakeServerRequest &request)
    {
        // A request without a cursor reads as -1, so it fails the checks against 200 and is not
        // mistaken for a pull from 0.
        return request.queryValue(u"cursor"_s).value_or(u"-1"_s).toLongLong();
    }
};

TEST_F(SyncInterruptionTest, KilledWhilePageThreeHangs_KeepsTheQueueAndPageTwosCursorAndAsksFromThere)
{
    for (int i = 1; i <= 250; ++i)
        routes.writeAsOtherDevice(u"user-1"_s, u"task"_s, id(1000 + i), {{u"id"_s, id(1000 + i)}, {u"n"_s, i}});
    // The push is refused for now, so the changes stay queued while the pull runs.
    routes.queueFaults(Route::push, QList<Fault>(3, Fault::withStatus(503)));
    // The two zero delays use up pages one and two with normal answers, so the hang falls on page
    // three. With 100 changes a page, the program has then stored revisions 1 to 200.
    routes.queueFaults(Route::pull, {Fault::slow(0ms), Fault::slow(0ms), Fault::hang()});
    ASSERT_TRUE(runKilled([&] { return pulls() == 3; }, {u"1=a"_s, u"2=b"_s, u"3=c"_s}));

    openEngine();
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(engine.queue->findByEntity(u"task"_s, id(n))) << n;
    EXPECT_EQ(engine.cursors->read(u"user-1"_s).cursor, 200);
    // Task 1200 is the last record of page two and 1201 the first of page three. The box therefore
    // holds 200 pulled tasks and the program's own 3, which makes 203.
    EXPECT_TRUE(localTask(1200));
    EXPECT_FALSE(localTask(1201));
    EXPECT_EQ(database->keys(tasks()).size(), 203);

    // Drops the killed program's requests, so that asked.first() is the first pull of the reopened
    // engine.
    server.clearLog();
    ASSERT_TRUE(activate());
    const QList<FakeServerRequest> asked = server.requestsTo("GET", QString::fromUtf16(FakeSyncRoutes::pullPath));
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(cursorAsked(asked.first()), 200);
    for (const FakeServerRequest &request : asked)
        EXPECT_GE(cursorAsked(request), 200);
    EXPECT_TRUE(localTask(1250));
    EXPECT_EQ(engine.cursors->read(u"user-1"_s).cursor, 250);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(localTask(n)->value(u"id"_s), Value(id(n)));
}

TEST_F(SyncInterruptionTest, KilledWhileAnAppliedPushsAnswerHangs_ReSendsUnderItsMutationIdAndIsReplayed)
{
    // The server stores the change but its answer does not arrive, so the client cannot tell this
    // from a lost request.
    routes.queueFaults(Route::push, {Fault::appliedThenHang()});
    ASSERT_TRUE(runKilled([&] { return pushes() == 1; }, {u"1=mine"_s}));
    // The kill is triggered by the request's arrival, which may come before the record is stored,
    // so the test waits for the record before reading its version.
    ASSERT_TRUE(pumpUntil([&] { return routes.record(u"user-1"_s, u"task"_s, id(1)).has_value(); }));
    EXPECT_EQ(routes.record(u"user-1"_s, u"task"_s, id(1))->version, 1);

    openEngine();
    const std::optional<SyncOperation> queued = engine.queue->findByEntity(u"task"_s, id(1));
    ASSERT_TRUE(queued);
    EXPECT_EQ(localTask(1)->value(u"title"_s), Value(u"mine"_s));
    // Killed mid-push: the operation is running, and named in the in-flight set recovery reads.
    EXPECT_EQ(queued->state, SyncOperationState::running);
    const std::optional<Value> inFlight =
        database->get(QString::fromUtf16(VorrelSyncQueue::boxName), QString::fromUtf16(VorrelSyncQueue::inFlightKey));
    ASSERT_TRUE(inFlight);
    EXPECT_EQ(inFlight->asStringList(), QStringList{queued->id});

    ASSERT_TRUE(activate());
    EXPECT_EQ(manager->progress().status, SyncStatus::succeeded);
    const QList<FakeSyncRoutes::ReceivedMutation> mutations = routes.receivedMutations();
    // One mutation came from the killed program and one from the reopened engine, both under the
    // same id. The record's version staying at 1 shows that the second was not applied again.
    ASSERT_EQ(mutations.size(), 2);
    EXPECT_EQ(mutations[0].mutation.value(u"mutationId"_s), Value(queued->id));
    EXPECT_EQ(mutations[1].mutation.value(u"mutationId"_s), Value(queued->id));
    EXPECT_EQ(routes.record(u"user-1"_s, u"task"_s, id(1))->version, 1);
    EXPECT_FALSE(engine.queue->findByEntity(u"task"_s, id(1)));
    EXPECT_TRUE(engine.conflicts->all().isEmpty());
    EXPECT_EQ(engine.metadata->get(u"task"_s, id(1))->remoteVersion, 1);
}

// Page 3 of a pass is cut off or refused (each of its three sends): nothing of it is applied, page 2's cursor stays,
// and the next pass asks from there.
class SyncPageInterruptionTest
    : public SyncEngineFixture,
      public ::testing::WithParamInterface<std::pair<const char *, QList<FakeSyncRoutes::Fault>>> {};

TEST_P(SyncPageInterruptionTest, PageThreeLost_NothingOfItAppliedAndTheNextPassAsksFromPageTwosCursor)
{
    // The first pass runs on an empty feed, so the 250 records written next are fetched by the
    // pass under test.
    ASSERT_TRUE(activate());
    for (int i = 1; i <= 250; ++i)
        routes.writeAsOtherDevice(u"user-1"_s, u"task"_s, id(1000 + i), {{u"id"_s, id(1000 + i)}, {u"n"_s, i}});
    // Two normal answers, then three faults for page three and its resends. With fewer faults a
    // resend would succeed and the pass would not fail.
    QList<Fault> faults{Fault::slow(0ms), Fault::slow(0ms)};
    faults.append(GetParam().second);
    routes.queueFaults(Route::pull, faults);
    EXPECT_EQ(runWithTime(manager->synchronize()).status, SyncStatus::failed);
    EXPECT_EQ(engine.cursors->read(u"user-1"_s).cursor, 200);
    EXPECT_TRUE(localTask(1200));
    // Checks the whole page, not just its first record: one applied record would mean that the
    // page was written before it was known to be complete.
    for (int i = 201; i <= 250; ++i)
        ASSERT_FALSE(localTask(1000 + i)) << i;

    server.clearLog();
    EXPECT_EQ(runWithTime(manager->synchronize()).status, SyncStatus::succeeded);
    const QList<FakeServerRequest> asked = server.requestsTo("GET", QString::fromUtf16(FakeSyncRoutes::pullPath));
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.first().queryValue(u"cursor"_s), u"200"_s);
    EXPECT_TRUE(localTask(1250));
    // Nothing was written locally here, so the count is exactly the 250 remote records.
    EXPECT_EQ(database->keys(tasks()).size(), 250);
}

// The pair's first member becomes the test's name, so it has to keep to letters and digits;
// GoogleTest rejects names with spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Ways, SyncPageInterruptionTest,
    ::testing::Values(std::pair{"cutOff", QList<FakeSyncRoutes::Fault>(3, FakeSyncRoutes::Fault::cutOff(300))},
                      std::pair{"unavailable",
                                QList<FakeSyncRoutes::Fault>(3, FakeSyncRoutes::Fault::withStatus(503))}),
    [](const auto &info) { return std::string(info.param.first); });

} // namespace
} // namespace vevuvi::testing
