/*
 * Runs whole passes through the manager against a fake server and checks the status, counts and
 * message that each outcome gives, and what it leaves in the queue. Most cases activate an account
 * first, which already runs one pass, then queue operations and server faults and run a second
 * pass. The delay after a write runs on timers that the test advances by hand, while requests
 * still need the event loop to be pumped. Two groups use no engine: one feeds made-up results to
 * statusOfPass(), the other feeds exceptions to syncFailureMessage().
 */
#include "sync_engine_fixture.h"

#include "core/errors/network_exception.h"
#include "core/shared/first_frame_gate.h"
#include "core/sync/sync_failure_message.h"
#include "core/sync/sync_pull_service.h"
#include "core/sync/sync_worker.h"
#include "support/persian_text.h"

#include <gmock/gmock.h>

namespace vevuvi::testing {
namespace {

// The expected texts are written out here instead of being read from the code under test, so a
// changed wording fails the comparisons.
const QString offlineText = u"اتصال شبکه در دسترس نیست؛ تغییرات محلی حفظ شدند."_s;
const QString sessionText = u"نشست حساب برای همگام‌سازی معتبر نیست."_s;
const QString rateText =
    u"درخواست‌های همگام‌سازی زیاد بود؛ کمی بعد دوباره تلاش می‌شود."_s;
const QString quotaText = u"سهمیهٔ همگام‌سازی حساب پر شده است."_s;
const QString networkText =
    u"ارتباط با سرور برقرار نشد؛ تغییرات محلی محفوظ‌اند."_s;
const QString otherText = u"همگام‌سازی کامل نشد؛ داده‌های محلی محفوظ‌اند."_s;

class SyncManagerTest : public SyncEngineFixture {
protected:
    SyncProgress pass() { return runWithTime(manager->synchronize()); }

    // A push of task 1 left running by a deactivation, as a closed program leaves it.
    QString interruptedPush()
    {
        // The write reaches the queue through the engine, so an account has to be active before
        // this helper is called.
        writeTask(1, u"mine"_s);
        const std::optional<SyncOperation> left = engine.queue->findByEntity(u"task"_s, id(1));
        // An ASSERT cannot be used in a function that returns a value. The failure is recorded and
        // an empty id returned, and callers assert on that id before using it.
        if (!left) {
            ADD_FAILURE() << "the task's push was not queued";
            return {};
        }
        // The operation is marked by hand and no request is sent, so the server knows nothing of
        // task 1 when the account is activated again.
        engine.queue->markRunning(left->id, clock->utcNow());
        wait(manager->deactivateAccount());
        pumpTurns(5);
        return left->id;
    }
};

TEST_F(SyncManagerTest, APassPushesThenPulls_AndCountsPushesChangesAndConflicts)
{
    ASSERT_TRUE(activate());
    EXPECT_EQ(manager->progress().status, SyncStatus::succeeded);
    EXPECT_EQ(manager->progress().totalOperations, 0);

    // Four ready operations, the fourth refused by the server; a fifth waits for a later retry
    // and meets a change of the other device in the pull.
    QList<Fault> answers;
    // Each answer has to carry the mutation id of its own operation, so the answers are built in
    // the order in which the operations are queued. The one built for the fifth is removed again
    // below.
    for (int n = 1; n <= 5; ++n) {
        const SyncOperation op = engine.queue->enqueue(queuedOperation(n, SyncOperationType::create));
        // Taken by the server without reaching its feed, so the pull sees only the other device.
        answers.append(Fault::rawJson(ValueMap{{u"results"_s, ValueList{ValueMap{{u"mutationId"_s, op.id},
                                                                                 {u"entityType"_s, u"task"_s},
                                                                                 {u"recordId"_s, id(n)},
                                                                                 {u"status"_s, u"applied"_s},
                                                                                 {u"replayed"_s, false},
                                                                                 {u"noChange"_s, false},
                                                                                 {u"serverVersion"_s, 1},
                                                                                 {u"serverRevision"_s, 100 + n},
                                                                                 {u"deleted"_s, false},
                                                                                 {u"schemaVersion"_s, 1},
                                                                                 {u"serverPayload"_s, Value()}}}},
                                               {u"currentRevision"_s, 100},
                                               {u"activePayloadBytes"_s, 0},
                                               {u"recordCount"_s, 3}}));
    }
    const SyncOperation later = *engine.queue->findByEntity(u"task"_s, id(5));
    // A retry time one hour ahead keeps the fifth operation out of this pass's push, while it
    // still counts as waiting.
    engine.queue->markRetry(later.id, u"later"_s, clock->utcNow().add(std::chrono::hours(1)));
    // Index 3 is the operation for task 4. The fifth answer goes because its operation is not
    // sent; the list then holds one answer for each of the four pushes.
    answers[3] = Fault::withStatus(500);
    answers.removeLast();
    routes.queueFaults(Route::push, answers);
    // Tasks 10 to 18 are nine changes that meet nothing local. Together with the change of task 5
    // below, the pull receives ten.
    for (int n = 10; n < 19; ++n)
        routes.writeAsOtherDevice(u"user-1"_s, u"task"_s, id(n), {{u"id"_s, id(n)}});
    routes.writeAsOtherDevice(u"user-1"_s, u"task"_s, id(5), {{u"id"_s, id(5)}, {u"title"_s, u"theirs"_s}});

    emitted.clear();
    const SyncProgress result = pass();
    EXPECT_EQ(result.status, SyncStatus::partiallySucceeded);
    // The total is the operations tried plus the changes received. Completed is three accepted
    // pushes plus nine applied changes, and failed is the refused push plus the conflict on task
    // 5, so 12 + 2 = 14.
    EXPECT_EQ(result.totalOperations, 4 + 10);
    EXPECT_EQ(result.completedOperations, 3 + 9);
    EXPECT_EQ(result.failedOperations, 2);
    EXPECT_PERSIAN_EQ(result.message.value_or(QString()), u"1 تعارض برای بررسی نگه داشته شد."_s);
    EXPECT_TRUE(result.startedAt && result.finishedAt);
    EXPECT_EQ(manager->lastKnownRevision(), routes.currentRevision(u"user-1"_s));
    // Syncing with the waiting count first, then each pushed operation named.
    ASSERT_GE(emitted.size(), 3);
    EXPECT_EQ(emitted.front().status, SyncStatus::syncing);
    // The first progress counts the whole queue, the postponed operation included. The final total
    // counts what was really tried, so the two numbers differ.
    EXPECT_EQ(emitted.front().totalOperations, 5);
    EXPECT_TRUE(emitted[1].currentOperationId);
    EXPECT_EQ(emitted.back(), result);

    // Nothing to do: succeeded with zero counts and no message.
    routes.queueFaults(Route::push, {});
    // The queue still holds the refused operation and the conflicting one. Both have to go, or the
    // next pass would have something to push or report.
    engine.queue->remove(later.id);
    for (const SyncOperation &op : engine.queue->all())
        engine.queue->remove(op.id);
    const SyncProgress idle = pass();
    EXPECT_EQ(idle.status, SyncStatus::succeeded);
    EXPECT_EQ(idle.totalOperations, 0);
    EXPECT_EQ(idle.completedOperations, 0);
    EXPECT_EQ(idle.failedOperations, 0);
    EXPECT_FALSE(idle.message);
}

TEST_F(SyncManagerTest, Offline_KeepsTheQueueAndTheCounts)
{
    ASSERT_TRUE(activate());
    engine.queue->enqueue(queuedOperation(1, SyncOperationType::create));
    // Taken after the operation is queued, so the comparison below shows that the offline result
    // carries the earlier counts over and does not count the queue anew.
    const SyncProgress before = manager->progress();
    networkInfo->setOnline(false);
    server.clearLog();

    const SyncProgress result = pass();
    EXPECT_EQ(result.status, SyncStatus::offline);
    EXPECT_PERSIAN_EQ(result.message.value_or(QString()), offlineText);
    EXPECT_EQ(result.totalOperations, before.totalOperations);
    EXPECT_EQ(engine.queue->all().size(), 1);
    // The offline state is decided before anything is sent: not one request reaches the server.
    EXPECT_TRUE(server.log().isEmpty());
}

TEST_F(SyncManagerTest, AnErrorWithSevenWaiting_FailsAllSeven_BeforeCountingFailsOne)
{
    ASSERT_TRUE(activate());
    for (int n = 1; n <= 7; ++n)
        engine.queue->enqueue(queuedOperation(n, SyncOperationType::create));
    // Every push retried later; then the pull fails outright.
    routes.queueFaults(Route::push, QList<Fault>(7, Fault::withStatus(503)));
    // One refusal for each of the seven pushes, then three for the pull, so that its resends are
    // refused too. An unused success would let the pass end without the error.
    routes.queueFaults(Route::pull, QList<Fault>(3, Fault::withStatus(503)));
    SyncProgress result = pass();
    EXPECT_EQ(result.status, SyncStatus::failed);
    EXPECT_EQ(result.totalOperations, 7);
    EXPECT_EQ(result.completedOperations, 0);
    // When the pull throws, the failed count is the number of operations still waiting, here 7.
    // The pull's own failure is not added as an eighth.
    EXPECT_EQ(result.failedOperations, 7);
    EXPECT_EQ(engine.queue->all().size(), 7);
}

TEST(SyncPassStatusTest, ChangesThatWillBeSentAgainWait_UntilOneFailsForGood)
{
    // `failed` includes `retrying`, so what failed for good is the difference: 1 - 1 = 0 leaves
    // the pass waiting, 1 - 0 = 1 does not. A conflict weighs like a lasting failure: alone it
    // makes the pass failed, beside something sent or applied it makes it partially succeeded.
    // Fields left out of an initializer keep their defaults.
    struct Case {
        const char *name;
        SyncWorkerResult pushed;
        SyncPullSummary pulled;
        SyncStatus status;
    } const cases[] = {
        {"nothing failed", {.attempted = 2, .succeeded = 2}, {.received = 3, .applied = 3}, SyncStatus::succeeded},
        {"one to send again", {.attempted = 1, .failed = 1, .retrying = 1}, {}, SyncStatus::waiting},
        {"sent again beside sent ones",
         {.attempted = 3, .succeeded = 2, .failed = 1, .retrying = 1},
         {},
         SyncStatus::waiting},
        {"failed for good", {.attempted = 1, .failed = 1}, {}, SyncStatus::failed},
        {"failed for good beside applied",
         {.attempted = 1, .failed = 1},
         {.received = 1, .applied = 1},
         SyncStatus::partiallySucceeded},
        {"sent again beside a conflict",
         {.attempted = 2, .succeeded = 1, .failed = 1, .retrying = 1},
         {.received = 1, .conflicts = 1},
         SyncStatus::partiallySucceeded},
        {"only a conflict", {}, {.received = 1, .conflicts = 1}, SyncStatus::failed},
    };
    for (const Case &c : cases)
        EXPECT_EQ(statusOfPass(c.pushed, c.pulled), c.status) << c.name;
}

TEST_F(SyncManagerTest, AnUnreadableAnswer_LeavesThePassWaitingNotFailed)
{
    ASSERT_TRUE(activate());
    engine.queue->enqueue(queuedOperation(1, SyncOperationType::create));
    // The answer breaks off, so the client cannot know whether the push was applied. The operation
    // is kept to be sent again, which is why the pass waits although one failure is counted.
    routes.queueFaults(Route::push, {Fault::cutOff(12)});
    const SyncProgress result = pass();
    EXPECT_EQ(result.status, SyncStatus::waiting);
    EXPECT_EQ(result.failedOperations, 1);
}

TEST_F(SyncManagerTest, ARefusedSessionMidPush_PausesWithTheSessionMessageAndPullsNothing)
{
    ASSERT_TRUE(activate());
    engine.queue->enqueue(queuedOperation(1, SyncOperationType::create));
    engine.queue->enqueue(queuedOperation(2, SyncOperationType::create));
    // The first push is answered normally. Two refusals follow, so that a resend of the second
    // push after the first 401 is refused as well.
    routes.queueFaults(Route::push, {Fault::slow(0ms), Fault::withStatus(401), Fault::withStatus(401)});
    server.clearLog();

    const SyncProgress result = pass();
    EXPECT_EQ(result.status, SyncStatus::paused);
    EXPECT_PERSIAN_EQ(result.message.value_or(QString()), sessionText);
    EXPECT_TRUE(manager->isPaused());
    // The pause keeps the account bound, unlike a deactivation or a refused activation, which
    // leave none.
    EXPECT_EQ(manager->activeAccount(), u"user-1"_s);
    EXPECT_EQ(requestsTo("GET", FakeSyncRoutes::pullPath), 0);
    // The first operation was accepted and removed; the refused one stays for a later session.
    EXPECT_EQ(engine.queue->all().size(), 1);
}

struct FailureCase {
    const char *name;
    int status;
    // Points to one of the constants above, which live as long as the program; it is read when the
    // test runs.
    const QString *message;
};

class SyncManagerFailureTest : public SyncManagerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SyncManagerFailureTest, APullRefusedSo_GivesItsMessage)
{
    ASSERT_TRUE(activate());
    // Four refusals outnumber the three sends of a page, so no resend can meet a normal answer and
    // turn the pass into a success.
    routes.queueFaults(Route::pull, QList<Fault>(4, Fault::withStatus(GetParam().status)));
    const SyncProgress result = pass();
    EXPECT_EQ(result.status, SyncStatus::failed);
    EXPECT_EQ(result.totalOperations, 0);
    // Nothing is waiting, yet the failed pull is still reported as one failure, with a total of 0.
    EXPECT_EQ(result.failedOperations, 1);
    EXPECT_PERSIAN_EQ(result.message.value_or(QString()), *GetParam().message);
}

// 429 and 507 have texts of their own. A plain 500 gets the general text and not the network one,
// since the server was reached.
INSTANTIATE_TEST_SUITE_P(Statuses, SyncManagerFailureTest,
                         ::testing::Values(FailureCase{"rate", 429, &rateText}, FailureCase{"quota", 507, &quotaText},
                                           FailureCase{"server", 500, &otherText}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SyncManagerTest, ARefusedConnection_GivesTheNetworkMessage)
{
    ASSERT_TRUE(activate());
    const quint16 port = server.port();
    // The network still counts as online, so the pass goes ahead and meets a refused connection.
    // That gives the network text with a failed status, not the offline state and its text.
    server.stop();
    ASSERT_TRUE(port != 0);
    const SyncProgress result = pass();
    EXPECT_EQ(result.status, SyncStatus::failed);
    EXPECT_PERSIAN_EQ(result.message.value_or(QString()), networkText);
}

TEST(SyncFailureMessageTest, KindsFirst_ThenWholeWordsOfTheText)
{
    // The default code means nothing to the function, so the kind alone decides. The quota case
    // passes a real code, because the kind `server` does not tell a full quota from other server
    // errors.
    const auto network = [](NetworkFailureKind kind, const QString &code = u"x"_s) {
        return std::make_exception_ptr(NetworkException(u"m"_s, code, kind));
    };
    EXPECT_PERSIAN_EQ(syncFailureMessage(network(NetworkFailureKind::unauthorized)), sessionText);
    EXPECT_PERSIAN_EQ(syncFailureMessage(network(NetworkFailureKind::forbidden)), sessionText);
    EXPECT_PERSIAN_EQ(syncFailureMessage(network(NetworkFailureKind::rateLimited)), rateText);
    EXPECT_PERSIAN_EQ(syncFailureMessage(network(NetworkFailureKind::server, u"storage_quota_exceeded"_s)), quotaText);
    EXPECT_PERSIAN_EQ(syncFailureMessage(network(NetworkFailureKind::noConnection)), networkText);
    EXPECT_PERSIAN_EQ(syncFailureMessage(network(NetworkFailureKind::timeout)), networkText);

    // A runtime_error carries no kind, so the function has to go by words and numbers in its text.
    const auto text = [](const char *message) { return std::make_exception_ptr(std::runtime_error(message)); };
    EXPECT_PERSIAN_EQ(syncFailureMessage(text("status 401")), sessionText);
    EXPECT_PERSIAN_EQ(syncFailureMessage(text("Authentication failed")), sessionText);
    EXPECT_PERSIAN_EQ(syncFailureMessage(text("HTTP 429")), rateText);
    EXPECT_PERSIAN_EQ(syncFailureMessage(text("Quota reached")), quotaText);
    EXPECT_PERSIAN_EQ(syncFailureMessage(text("socket closed")), networkText);
    // Parts of numbers and words do not count.
    EXPECT_PERSIAN_EQ(syncFailureMessage(text("bad cursor 14012")), otherText);
    // "migrate" contains "rate", and "networking5070" below contains both "network" and "507". In
    // the same way the cursor 14012 above contains "401". A plain substring search would pick the
    // wrong text for these.
    EXPECT_PERSIAN_EQ(syncFailureMessage(text("could not migrate")), otherText);
    EXPECT_PERSIAN_EQ(syncFailureMessage(text("networking5070")), otherText);
}

TEST_F(SyncManagerTest, TwoCallsShareOnePass_AndTenWritesMakeOnePassAfterTheLast)
{
    ASSERT_TRUE(activate());
    wait(manager->initialize());
    server.clearLog();
    // The slow answer keeps the first pass under way. QCoro tasks start running when they are
    // called, so the second call finds that pass and joins it.
    routes.queueFaults(Route::pull, {Fault::slow(200ms)});
    QCoro::Task<SyncProgress> first = manager->synchronize();
    QCoro::Task<SyncProgress> second = manager->synchronize();
    const SyncProgress a = runWithTime(std::move(first));
    const SyncProgress b = runWithTime(std::move(second));
    EXPECT_EQ(a, b);
    EXPECT_EQ(requestsTo("GET", FakeSyncRoutes::pullPath), 1);

    server.clearLog();
    for (int n = 1; n <= 10; ++n) {
        writeTask(n);
        // No time passes after the tenth write, so the 749 ms and 1 ms below are measured from
        // that write.
        if (n < 10)
            timers->advance(50ms);
    }
    // Each write restarts the delay of 750 ms. Counted from the first write it would run out 300
    // ms after the tenth, since 9 x 50 = 450 ms have passed by then, and the check for zero pushes
    // would fail.
    timers->advance(749ms);
    pumpTurns(50);
    EXPECT_EQ(requestsTo("POST", FakeSyncRoutes::pushPath), 0);
    timers->advance(1ms);
    // The manual timers only start the pass. Its requests go through the event loop, so the end
    // has to be waited for.
    ASSERT_TRUE(pumpUntil([&] { return !manager->isPassRunning() && engine.queue->all().isEmpty(); }));
    // Operations are pushed one to a request, while the pull is made once for the whole pass.
    EXPECT_EQ(requestsTo("POST", FakeSyncRoutes::pushPath), 10);
    EXPECT_EQ(requestsTo("GET", FakeSyncRoutes::pullPath), 1);
}

TEST_F(SyncManagerTest, Activation_BlankChainedJoinedForeignAndAfterDispose)
{
    EXPECT_FALSE(wait(manager->activateAccount(u"  "_s)));
    EXPECT_TRUE(manager->isPaused());
    // A blank id is refused without any progress being sent to listeners.
    EXPECT_TRUE(emitted.isEmpty());

    // The same user twice joins one activation; a second user runs after it.
    signIn(u"user-1"_s);
    server.clearLog();
    QCoro::Task<bool> first = manager->activateAccount(u"user-1"_s);
    // The id is trimmed before it is compared, so the padded one joins the activation that is
    // already running.
    QCoro::Task<bool> joined = manager->activateAccount(u" user-1 "_s);
    QCoro::Task<bool> other = manager->activateAccount(u"user-2"_s);
    EXPECT_TRUE(runWithTime(std::move(first)));
    EXPECT_TRUE(runWithTime(std::move(joined)));
    // This installation's data belong to user-1: user-2 is refused and paused.
    EXPECT_FALSE(runWithTime(std::move(other)));
    // Two activations of user-1 give one pull between them, and user-2 is refused before reaching
    // the pull.
    EXPECT_EQ(requestsTo("GET", FakeSyncRoutes::pullPath), 1);
    EXPECT_TRUE(manager->isPaused());
    EXPECT_FALSE(manager->activeAccount());
    EXPECT_PERSIAN_EQ(manager->progress().message.value_or(QString()),
                      QString::fromUtf16(SyncManager::foreignDataMessage));
    EXPECT_FALSE(engine.observer->isStarted());

    // After dispose() the manager answers false and stays silent, even for the account that owns
    // the data.
    manager->dispose();
    emitted.clear();
    EXPECT_FALSE(wait(manager->activateAccount(u"user-1"_s)));
    EXPECT_TRUE(emitted.isEmpty());
}

TEST_F(SyncManagerTest, Activation_RecoversAnInterruptedPushAfterTheCallingTurn_ThenPushesIt)
{
    ASSERT_TRUE(activate());
    const QString left = interruptedPush();
    ASSERT_FALSE(left.isEmpty());

    // The call returns at its first suspension. Until the event loop runs again, the operation is
    // still marked running and the observer is stopped.
    QCoro::Task<bool> again = manager->activateAccount(u"user-1"_s);
    // The window draws before the queue is read.
    EXPECT_EQ(engine.queue->getById(left)->state, SyncOperationState::running);
    EXPECT_FALSE(engine.observer->isStarted());
    EXPECT_TRUE(runWithTime(std::move(again)));
    EXPECT_TRUE(engine.observer->isStarted());
    EXPECT_EQ(manager->progress().status, SyncStatus::succeeded);
    EXPECT_FALSE(engine.queue->findByEntity(u"task"_s, id(1)));
    ASSERT_TRUE(routes.record(u"user-1"_s, u"task"_s, id(1)));
    // The interrupted push had not reached the server, so version 1 is the result of the single
    // push made after recovery.
    EXPECT_EQ(routes.record(u"user-1"_s, u"task"_s, id(1))->version, 1);
}

TEST_F(SyncManagerTest, Activation_WhileTheWindowsFirstFrameIsAwaited_ReadsNothingUntilItIsPainted)
{
    ASSERT_TRUE(activate());
    const QString left = interruptedPush();
    ASSERT_FALSE(left.isEmpty());

    // The gate is shared by the whole process. The checks before open() are EXPECTs for that
    // reason: an ASSERT would return early and leave the gate held for later code.
    FirstFrameGate::shared().hold(std::chrono::minutes(1));
    QCoro::Task<bool> again = manager->activateAccount(u"user-1"_s);
    // Gives the activation ample turns in which it would have touched the queue if it did not wait
    // for the gate.
    pumpTurns(20);
    EXPECT_EQ(engine.queue->getById(left)->state, SyncOperationState::running);
    EXPECT_FALSE(engine.observer->isStarted());
    FirstFrameGate::shared().open();
    EXPECT_TRUE(runWithTime(std::move(again)));
    EXPECT_TRUE(engine.observer->isStarted());
    EXPECT_FALSE(engine.queue->findByEntity(u"task"_s, id(1)));
}

TEST_F(SyncManagerTest, Initialize_WhileTheWindowsFirstFrameIsAwaited_RecoversOnceItIsPainted)
{
    ASSERT_TRUE(activate());
    const QString left = interruptedPush();
    ASSERT_FALSE(left.isEmpty());

    FirstFrameGate::shared().hold(std::chrono::minutes(1));
    // No account is bound here, since interruptedPush() ended with a deactivation: initialize()
    // recovers the queue on its own.
    QCoro::Task<void> initializing = manager->initialize();
    pumpTurns(20);
    EXPECT_EQ(engine.queue->getById(left)->state, SyncOperationState::running);
    FirstFrameGate::shared().open();
    wait(std::move(initializing));
    // With no account nothing is pushed, so the operation still exists and can be read. The check
    // asks that it has left the running state, not which state it is in now.
    EXPECT_NE(engine.queue->getById(left)->state, SyncOperationState::running);
}

TEST_F(SyncManagerTest, Deactivation_UnbindsAndPausesWithTheSignInMessage)
{
    ASSERT_TRUE(activate());
    EXPECT_TRUE(manager->isWatchingRevisions());
    wait(manager->deactivateAccount());
    EXPECT_FALSE(manager->activeAccount());
    EXPECT_FALSE(manager->isWatchingRevisions());
    EXPECT_FALSE(engine.observer->isStarted());
    EXPECT_PERSIAN_EQ(manager->progress().message.value_or(QString()), QString::fromUtf16(SyncManager::signInMessage));
    // A pass asked for without an account reports paused instead of failing.
    EXPECT_EQ(runWithTime(manager->synchronize()).status, SyncStatus::paused);
}

} // namespace
} // namespace vevuvi::testing
