/*
 * Runs the real sync worker against a fake server and checks what is left in the operation queue,
 * the metadata and the conflict store. A test writes a record, which the observer turns into a
 * queued operation, or enqueues one by hand; it then queues faults on the push route and calls
 * run(). The worker claims ready operations and sends them one request at a time, so the faults
 * meet the operations in order. The clock is fake: a retry becomes due when a test sets the clock
 * to nextAttemptAt. The last test asks the failure handler directly, with no server.
 */
#include "support/persian_text.h"
#include "sync_fixture.h"
#include "sync_test_helpers.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

using Fault = FakeSyncRoutes::Fault;
using Route = FakeSyncRoutes::Route;

class SyncWorkerTest : public SyncFixture {
protected:
    // The observer has to run before the first write, as write() depends on it to queue the
    // operation.
    void SetUp() override
    {
        SyncFixture::SetUp();
        signIn();
        observer->start();
    }

    // A user write of a task, captured by the observer.
    SyncOperation write(const QString &key, const ValueMap &record)
    {
        database->put(tasks(), key, record);
        deliverEvents();
        // Dereferences the lookup, so it needs the observer to have queued something for this key.
        // The caller gets a value of its own, which tests later compare with what the queue then
        // holds.
        return *queue->findByEntity(u"task"_s, key);
    }

    SyncWorkerResult run() { return wait(worker->runAvailable()); }

    // Empty when the server holds no record under this key for user-1, the signed-in user. A
    // deleted record is still returned, with deleted set.
    std::optional<FakeSyncRoutes::Record> onServer(const QString &key) const
    {
        return routes.record(u"user-1"_s, u"task"_s, key);
    }
};

TEST_F(SyncWorkerTest, ARunTakesFiftyOfOneHundredTwentyAndTheRestWait)
{
    // The payload number is one less than the id number: id(50) carries n = 49.
    for (int i = 0; i < 120; ++i)
        queue->enqueue(operation(id(i + 1), SyncOperationType::create, {{u"n"_s, i}}));
    QStringList started;
    const SyncWorkerResult result = wait(worker->runAvailable([&](const QString &opId) { started.append(opId); }));
    // One run takes at most 50 operations, so 120 - 50 = 70 stay queued. Fields not named here
    // must have their default values.
    EXPECT_EQ(result, (SyncWorkerResult{.attempted = 50, .succeeded = 50}));
    EXPECT_EQ(started.size(), 50);
    EXPECT_EQ(queue->all().size(), 70);
    // The oldest go first: the 50th record arrived and the 51st did not.
    EXPECT_EQ(onServer(id(50))->payload, (ValueMap{{u"n"_s, 49}}));
    EXPECT_FALSE(onServer(id(51)));
}

TEST_F(SyncWorkerTest, ASuccess_ConfirmsTheMetadataWithItsHashAndRemovesTheOperationAndAnyConflict)
{
    const SyncOperation op = write(id(1), {{u"title"_s, u"a"_s}});
    // Stored by hand, to see that a successful push also clears a conflict left for the same
    // record.
    conflicts->save({.id = u"c"_s, .entityType = u"task"_s, .entityId = id(1), .createdAt = clock->utcNow()});
    EXPECT_EQ(run().succeeded, 1);

    EXPECT_TRUE(queue->all().isEmpty());
    EXPECT_TRUE(conflicts->all().isEmpty());
    const SyncMetadata meta = *metadata->get(u"task"_s, id(1));
    EXPECT_EQ(meta.remoteVersion, 1);
    EXPECT_FALSE(meta.isDirty);
    EXPECT_FALSE(meta.isDeleted);
    EXPECT_EQ(meta.lastSyncedHash, syncRecordHash(op.payload));
    EXPECT_TRUE(meta.lastSyncedAt);

    // A delete is confirmed as deleted even when the server does not say so.
    database->deleteKey(tasks(), id(1));
    deliverEvents();
    // The server handles the delete first and the transform then rewrites its answer, so the
    // record is deleted on the server while the result says deleted = false.
    routes.queueFaults(Route::push, {Fault::transform([](const Value &body) {
                           ValueMap answer = body.toMap();
                           ValueMap result = answer.value(u"results"_s).toList()[0].toMap();
                           result.insert(u"deleted"_s, false);
                           answer.insert(u"results"_s, ValueList{result});
                           return Value(answer);
                       })});
    EXPECT_EQ(run().succeeded, 1);
    EXPECT_TRUE(metadata->get(u"task"_s, id(1))->isDeleted);
    EXPECT_FALSE(metadata->get(u"task"_s, id(1))->lastSyncedHash);
    EXPECT_TRUE(onServer(id(1))->deleted);
}

TEST_F(SyncWorkerTest, A401OnTheThirdOfFive_PausesItForFiveMinutesAndStopsTheRun)
{
    QList<SyncOperation> ops;
    for (int i = 1; i <= 5; ++i)
        ops.append(queue->enqueue(operation(id(i), SyncOperationType::create, {{u"n"_s, i}})));
    // Faults are used up one per push. The two slow(0ms) entries let the first two pushes through
    // normally and move the 401 to the third.
    routes.queueFaults(Route::push, {Fault::slow(0ms), Fault::slow(0ms), Fault::withStatus(401)});

    const SyncWorkerResult result = run();
    // attempted counts the five operations the run claimed, not the three it sent. The paused one
    // counts as failed but not as retrying.
    EXPECT_EQ(result, (SyncWorkerResult{.attempted = 5, .succeeded = 2, .failed = 1, .requiresAuthentication = true}));
    const SyncOperation third = *queue->getById(ops[2].id);
    EXPECT_EQ(third.state, SyncOperationState::retryScheduled);
    EXPECT_NEAR(double((*third.nextAttemptAt - third.updatedAt).count()),
                double(std::chrono::microseconds(300s).count()), double(std::chrono::microseconds(5ms).count()));
    // Compares whole operations: the two after the 401 must not even have an attempt counted.
    EXPECT_EQ(*queue->getById(ops[3].id), ops[3]);
    EXPECT_EQ(*queue->getById(ops[4].id), ops[4]);
}

TEST_F(SyncWorkerTest, AConflict_StoresOneConflictWithTheServerPayloadAndFailsTheOperation)
{
    // The server reaches version 1 before the local write, which knows nothing of it. The push
    // then meets a version it was not based on.
    routes.writeAsOtherDevice(u"user-1"_s, u"task"_s, id(1), {{u"title"_s, u"theirs"_s}});
    const SyncOperation op = write(id(1), {{u"title"_s, u"mine"_s}});

    const SyncWorkerResult result = run();
    EXPECT_EQ(result, (SyncWorkerResult{.attempted = 1, .failed = 1}));
    const QList<StoredSyncConflict> stored = conflicts->all();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].remotePayload, (ValueMap{{u"title"_s, u"theirs"_s}}));
    EXPECT_EQ(stored[0].localPayload, op.payload);
    EXPECT_EQ(stored[0].serverVersion, 1);
    EXPECT_FALSE(stored[0].localDeleted);
    const SyncOperation failed = *queue->getById(op.id);
    EXPECT_EQ(failed.state, SyncOperationState::failed);
    EXPECT_PERSIAN_EQ(*failed.lastError, u"نسخهٔ دیگری از این داده روی سرور وجود دارد."_s);
}

TEST_F(SyncWorkerTest, AnUpdateOfARecordTheServerDoesNotHold_IsAConflictWithTheServerSideDeleted)
{
    SyncOperation update = operation(id(1), SyncOperationType::update, {{u"title"_s, u"mine"_s}});
    // Claims to build on version 3 of a record the server does not have. The worker must read that
    // as deleted over there: no payload, server version 0.
    update.baseVersion = 3;
    queue->enqueue(update);

    EXPECT_EQ(run(), (SyncWorkerResult{.attempted = 1, .failed = 1}));
    const QList<StoredSyncConflict> stored = conflicts->all();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(stored[0].remoteDeleted);
    EXPECT_FALSE(stored[0].remotePayload);
    EXPECT_EQ(stored[0].serverVersion, 0);
    EXPECT_EQ(stored[0].localPayload, update.payload);
    EXPECT_FALSE(onServer(id(1)));
}

TEST_F(SyncWorkerTest, AConflictWhoseSidesAreEqual_IsNoConflict)
{
    // Same setup as a real conflict, but with equal content. The worker then takes over the
    // server's version 1, counts a success and stores no conflict.
    routes.writeAsOtherDevice(u"user-1"_s, u"task"_s, id(1), {{u"title"_s, u"same"_s}});
    write(id(1), {{u"title"_s, u"same"_s}});
    EXPECT_EQ(run().succeeded, 1);
    EXPECT_TRUE(conflicts->all().isEmpty());
    EXPECT_TRUE(queue->all().isEmpty());
    EXPECT_EQ(metadata->get(u"task"_s, id(1))->remoteVersion, 1);
}

TEST_F(SyncWorkerTest, RetryableFailures_WaitTenToOneHundredSixtySecondsPlusJitterAndTheSixthIsFinal)
{
    const SyncOperation op = write(id(1), {{u"title"_s, u"a"_s}});
    // The jitter is computed from the operation id, so the test can work out the same value the
    // worker uses.
    const int jitter = SyncFailureHandler::jitterMilliseconds(op.id);
    EXPECT_GE(jitter, 0);
    EXPECT_LT(jitter, 1000);
    routes.queueFaults(Route::push, {Fault::withStatus(503), Fault::withStatus(503), Fault::withStatus(503),
                                     Fault::withStatus(503), Fault::withStatus(503), Fault::withStatus(503)});
    for (const int seconds : {10, 20, 40, 80, 160}) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(run().failed, 1);
        const SyncOperation waiting = *queue->getById(op.id);
        ASSERT_EQ(waiting.state, SyncOperationState::retryScheduled);
        EXPECT_EQ(waiting.lastError, u"Temporary synchronization failure."_s);
        const auto delay =
            std::chrono::duration_cast<std::chrono::milliseconds>(*waiting.nextAttemptAt - waiting.updatedAt);
        // The wait is 10 seconds, doubled for each earlier failure, plus the jitter. With a jitter
        // of 250, the third failure gives 40 * 1000 + 250 = 40250 ms.
        EXPECT_NEAR(double(delay.count()), seconds * 1000.0 + jitter, 5.0);
        EXPECT_EQ(run().attempted, 0); // not ready yet
        clock->setNow(*waiting.nextAttemptAt);
    }
    EXPECT_EQ(run().failed, 1);
    const SyncOperation final = *queue->getById(op.id);
    EXPECT_EQ(final.state, SyncOperationState::failed);
    EXPECT_EQ(final.attempts, 6);
    EXPECT_EQ(final.lastError, u"Maximum synchronization retry attempts reached."_s);
}

// Answers the worker cannot read, some after the server applied the change.
QList<std::pair<const char *, FakeSyncRoutes::Fault>> unreadableAnswers()
{
    // Edits the results of a real answer, so the server has already applied the mutation. The
    // function is captured by value because the fault runs after this helper has returned.
    const auto rewriteResult = [](std::function<void(ValueList &)> change) {
        return Fault::transform([change](const Value &body) {
            ValueMap answer = body.toMap();
            ValueList results = answer.value(u"results"_s).toList();
            change(results);
            answer.insert(u"results"_s, results);
            return Value(answer);
        });
    };
    const auto withField = [](const QString &key, Value value) {
        return [key, value](ValueList &results) {
            ValueMap result = results[0].toMap();
            result.insert(key, value);
            results[0] = result;
        };
    };
    return {
        {"two results", rewriteResult([](ValueList &r) { r.append(r[0]); })},
        {"no result", rewriteResult([](ValueList &r) { r.clear(); })},
        {"mismatched id", rewriteResult(withField(u"mutationId"_s, u"someone-else"_s))},
        {"mismatched record", rewriteResult(withField(u"recordId"_s, u"00000000-0000-4000-8000-000000000099"_s))},
        {"weird status", rewriteResult(withField(u"status"_s, u"weird"_s))},
        {"results not a list", Fault::rawJson(ValueMap{{u"results"_s, 1}})},
        {"not JSON", Fault::raw(FakeServerAnswer::text(200, "{\"results\": [", "application/json"))},
        {"damaged body", Fault::cutOff(12)},
    };
}

TEST_F(SyncWorkerTest, AnAnswerThatCannotBeRead_IsSentAgainUnderTheSameMutationId)
{
    int n = 0;
    for (const auto &[name, fault] : unreadableAnswers()) {
        SCOPED_TRACE(name);
        // A record of its own for each fault, since records from earlier rounds stay on the
        // server.
        const SyncOperation op = write(id(++n), {{u"title"_s, u"kept"_s}});
        routes.queueFaults(Route::push, {fault});
        EXPECT_EQ(run(), (SyncWorkerResult{.attempted = 1, .failed = 1, .retrying = 1}));
        const SyncOperation waiting = *queue->getById(op.id);
        EXPECT_EQ(waiting.state, SyncOperationState::retryScheduled);
        EXPECT_EQ(waiting.lastError, u"Temporary synchronization failure."_s);
        EXPECT_EQ(waiting.payload, op.payload);
        EXPECT_TRUE(metadata->get(u"task"_s, op.entityId)->isDirty);

        clock->setNow(*waiting.nextAttemptAt);
        EXPECT_EQ(run(), (SyncWorkerResult{.attempted = 1, .succeeded = 1}));
        EXPECT_FALSE(queue->getById(op.id));
        // Version 1 either way: if the first send was applied, the server recognises the mutation
        // id and does not apply it again.
        EXPECT_EQ(onServer(op.entityId)->version, 1);
        EXPECT_EQ(metadata->get(u"task"_s, op.entityId)->remoteVersion, 1);
        for (const auto &received : routes.receivedMutations()) {
            if (received.mutation.value(u"recordId"_s) == Value(op.entityId)) {
                EXPECT_EQ(received.mutation.value(u"mutationId"_s), Value(op.id));
            }
        }
    }
    EXPECT_TRUE(conflicts->all().isEmpty());
}

TEST_F(SyncWorkerTest, AnswersThatCannotBeReadUntilTheAttemptsRunOut_LeaveTheChangeFailedAndQueued)
{
    const SyncOperation op = write(id(1), {{u"title"_s, u"kept"_s}});
    // The answer is unreadable, not a refusal, so it uses up the ordinary retry count: five waits,
    // then failed at the sixth.
    routes.queueFaults(Route::push, QList<Fault>(6, Fault::rawJson(ValueMap{{u"results"_s, 1}})));
    for (int attempt = 1; attempt <= 5; ++attempt) {
        EXPECT_EQ(run().failed, 1);
        const SyncOperation waiting = *queue->getById(op.id);
        ASSERT_EQ(waiting.state, SyncOperationState::retryScheduled);
        clock->setNow(*waiting.nextAttemptAt);
    }
    EXPECT_EQ(run().failed, 1);
    const SyncOperation failed = *queue->getById(op.id);
    EXPECT_EQ(failed.state, SyncOperationState::failed);
    EXPECT_EQ(failed.attempts, 6);
    EXPECT_EQ(failed.lastError, u"Maximum synchronization retry attempts reached."_s);
    // Giving up keeps the user's change: the payload stays in the queue and the record stays
    // dirty.
    EXPECT_EQ(failed.payload, op.payload);
    EXPECT_TRUE(metadata->get(u"task"_s, id(1))->isDirty);
}

TEST_F(SyncWorkerTest, AnExplicitRefusal_EndsTheChangeAtOnce)
{
    for (const int status : {400, 404, 409, 422}) {
        SCOPED_TRACE(status);
        const SyncOperation op = write(id(status), {{u"title"_s, u"kept"_s}});
        routes.queueFaults(Route::push, {Fault::withStatus(status)});
        EXPECT_EQ(run().failed, 1);
        const SyncOperation failed = *queue->getById(op.id);
        EXPECT_EQ(failed.state, SyncOperationState::failed);
        EXPECT_EQ(failed.attempts, 1);
        EXPECT_EQ(failed.payload, op.payload);
    }
}

TEST_F(SyncWorkerTest, AnEditMergedDuringThePush_StaysQueuedOnTheConfirmedVersion)
{
    const SyncOperation first = write(id(1), {{u"title"_s, u"a"_s}});
    routes.queueFaults(Route::push, {Fault::slow(400ms)});
    QCoro::Task<SyncWorkerResult> running = worker->runAvailable();
    // Waits until the server has the mutation while its answer is held back for 400 ms, so that
    // the edit falls inside the running push.
    ASSERT_TRUE(pumpUntil([&] { return routes.receivedMutations().size() == 1; }));
    database->put(tasks(), id(1), ValueMap{{u"title"_s, u"b"_s}});
    deliverEvents();
    EXPECT_EQ(wait(std::move(running)).succeeded, 1);

    const SyncOperation merged = *queue->findByEntity(u"task"_s, id(1));
    // The new content needs a new mutation id, because the server refuses a known id with another
    // body. Its base version must move to 1, the version the first push just created, or the
    // second push would conflict.
    EXPECT_NE(merged.id, first.id);
    EXPECT_EQ(merged.state, SyncOperationState::pending);
    EXPECT_EQ(merged.baseVersion, 1);
    EXPECT_EQ(merged.payload.value(u"title"_s), Value(u"b"_s));
    const SyncMetadata meta = *metadata->get(u"task"_s, id(1));
    EXPECT_TRUE(meta.isDirty);
    EXPECT_EQ(meta.remoteVersion, 1);

    EXPECT_EQ(run().succeeded, 1);
    EXPECT_EQ(onServer(id(1))->version, 2);
    EXPECT_EQ(onServer(id(1))->payload, (ValueMap{{u"title"_s, u"b"_s}}));
    EXPECT_TRUE(queue->all().isEmpty());
}

TEST_F(SyncWorkerTest, ALostAnswerThenAnEdit_IsAppliedUnderANewMutationId)
{
    const SyncOperation first = write(id(1), {{u"title"_s, u"a"_s}});
    // The connection goes before the server records the mutation: the list of received ids at the
    // end holds just the edited one.
    routes.queueFaults(Route::push, {Fault::drop()});
    EXPECT_EQ(run().failed, 1);
    const SyncOperation waiting = *queue->getById(first.id);
    EXPECT_EQ(waiting.state, SyncOperationState::retryScheduled);

    const SyncOperation edited = write(id(1), {{u"title"_s, u"b"_s}});
    EXPECT_NE(edited.id, first.id);
    // The edit takes a new id but keeps the attempt already spent.
    EXPECT_EQ(edited.attempts, 1);
    clock->setNow(*waiting.nextAttemptAt);
    EXPECT_EQ(run().succeeded, 1);
    EXPECT_EQ(onServer(id(1))->payload, (ValueMap{{u"title"_s, u"b"_s}}));
    QStringList sentIds;
    for (const auto &received : routes.receivedMutations())
        sentIds.append(received.mutation.value(u"mutationId"_s).toString());
    EXPECT_EQ(sentIds, (QStringList{edited.id}));
}

TEST_F(SyncWorkerTest, AnAnswerLostAfterApplying_IsReplayedByTheServerForTheSameMutation)
{
    const SyncOperation first = write(id(1), {{u"title"_s, u"a"_s}});
    routes.queueFaults(Route::push, {Fault::lostAfterApplying()});
    EXPECT_EQ(run().failed, 1);
    EXPECT_EQ(onServer(id(1))->version, 1);
    clock->setNow(*queue->getById(first.id)->nextAttemptAt);

    EXPECT_EQ(run().succeeded, 1);
    // Still 1: the second send gets the earlier outcome back and does not write again.
    EXPECT_EQ(onServer(id(1))->version, 1);
    EXPECT_EQ(metadata->get(u"task"_s, id(1))->remoteVersion, 1);
    EXPECT_TRUE(conflicts->all().isEmpty());
}

TEST_F(SyncWorkerTest, StatusesOfThePushRoute_FollowTheFailureRules)
{
    struct Case {
        int status;
        SyncOperationState state;
        bool requiresAuthentication;
    };
    int n = 0;
    // 403 is treated like 401. 429 and 503 wait for a retry, while 409 and 507 end the operation
    // at once.
    for (const Case c :
         {Case{401, SyncOperationState::retryScheduled, true}, Case{403, SyncOperationState::retryScheduled, true},
          Case{409, SyncOperationState::failed, false}, Case{429, SyncOperationState::retryScheduled, false},
          Case{503, SyncOperationState::retryScheduled, false}, Case{507, SyncOperationState::failed, false}}) {
        SCOPED_TRACE(c.status);
        const SyncOperation op = write(id(++n), {{u"n"_s, n}});
        routes.queueFaults(Route::push, {Fault::withStatus(c.status)});
        const SyncWorkerResult result = run();
        EXPECT_EQ(result.failed, 1);
        EXPECT_EQ(result.requiresAuthentication, c.requiresAuthentication);
        const SyncOperation after = *queue->getById(op.id);
        EXPECT_EQ(after.state, c.state);
        queue->remove(op.id);
    }
}

TEST_F(SyncWorkerTest, AHungPushTimesOutAndIsRetried_ACancelledOneStopsTheRunAndStaysReady)
{
    const SyncOperation first = write(id(1), {{u"n"_s, 1}});
    routes.queueFaults(Route::push, {Fault::hang()});
    QCoro::Task<SyncWorkerResult> running = worker->runAvailable();
    ASSERT_TRUE(pumpUntil([&] { return server.openConnectionCount() == 1; }));
    // The request timer must be running before fake time moves, hence the wait for the open
    // connection. Advancing 25 seconds then fires the timeout without real waiting.
    timers->advance(std::chrono::seconds(25));
    EXPECT_EQ(wait(std::move(running)).failed, 1);
    EXPECT_EQ(queue->getById(first.id)->state, SyncOperationState::retryScheduled);
    queue->remove(first.id);

    const SyncOperation a = write(id(2), {{u"n"_s, 2}});
    const SyncOperation b = write(id(3), {{u"n"_s, 3}});
    routes.queueFaults(Route::push, {Fault::hang()});
    running = worker->runAvailable();
    // Two, because the log still holds the hung push from the first half.
    ASSERT_TRUE(
        pumpUntil([&] { return server.requestsTo("POST", QString::fromUtf16(FakeSyncRoutes::pushPath)).size() == 2; }));
    remote->suspendAndCancelActiveRequests();
    // Both operations were claimed, but the cancellation stopped the run before b was sent.
    EXPECT_EQ(wait(std::move(running)), (SyncWorkerResult{.attempted = 2, .failed = 1, .retrying = 1}));
    const SyncOperation interrupted = *queue->getById(a.id);
    EXPECT_EQ(interrupted.lastError, u"Synchronization was interrupted by an account change."_s);
    // A cancelled operation gets no delay, so it can go out as soon as requests are allowed again.
    EXPECT_TRUE(interrupted.isReady(clock->now().toUtc()));
    EXPECT_EQ(*queue->getById(b.id), b);
}

TEST_F(SyncWorkerTest, TheServerRefusesAMutationIdReusedWithAnotherBody)
{
    const SyncOperation first = write(id(1), {{u"title"_s, u"a"_s}});
    routes.queueFaults(Route::push, {Fault::lostAfterApplying()});
    run();
    // The same id with another body, as a merge that kept the id would send it.
    SyncOperation reused = *queue->getById(first.id);
    reused.payload = {{u"title"_s, u"b"_s}};
    // Clearing the time makes the operation ready without moving the clock.
    reused.nextAttemptAt = std::nullopt;
    queue->replace(reused);
    EXPECT_EQ(run().failed, 1);
    EXPECT_EQ(queue->getById(first.id)->state, SyncOperationState::failed);
    EXPECT_TRUE(conflicts->all().isEmpty());
}

TEST_F(SyncWorkerTest, FailureDecisions_ByKind)
{
    const SyncOperation op = operation(id(1));
    // The retryable flag is what the exception says of itself. Some cases below show the kind
    // winning over it: notFound fails although marked retryable, noConnection is retried although
    // it is not.
    const auto decide = [&](NetworkFailureKind kind, bool retryable, qint64 attempts = 1) {
        SyncOperation o = op;
        o.attempts = attempts;
        return failures->decide(
            std::make_exception_ptr(NetworkException(u"m"_s, u"c"_s, kind, std::nullopt, retryable)), o);
    };
    EXPECT_EQ(decide(NetworkFailureKind::cancelled, true).action, SyncFailureAction::retry);
    EXPECT_EQ(decide(NetworkFailureKind::cancelled, true).delay, Duration(0));
    EXPECT_EQ(decide(NetworkFailureKind::forbidden, false).action, SyncFailureAction::pauseForAuthentication);
    EXPECT_EQ(decide(NetworkFailureKind::notFound, true).action, SyncFailureAction::failPermanently);
    EXPECT_EQ(decide(NetworkFailureKind::conflict, false).action, SyncFailureAction::failPermanently);
    EXPECT_EQ(decide(NetworkFailureKind::noConnection, false).action, SyncFailureAction::retry);
    EXPECT_EQ(decide(NetworkFailureKind::timeout, true, 6).action, SyncFailureAction::failPermanently);
    // An exception that is not a network failure is retried rather than given up.
    EXPECT_EQ(failures->decide(std::make_exception_ptr(std::runtime_error("x")), op).action, SyncFailureAction::retry);
    SyncOperation many = op;
    many.attempts = 40;
    // Doubling from 10 seconds, attempt 40 would wait 10 * 2^39 seconds; the backoff stops at
    // 7200, two hours, with no jitter added on top.
    EXPECT_EQ(failures->backoff(many), std::chrono::seconds(7200));
}

} // namespace
} // namespace vevuvi::testing
