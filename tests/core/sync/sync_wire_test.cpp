/*
 * Checks how the sync client writes its requests and reads the answers, and what it does with an
 * answer it cannot read. A test queues a fault on one route of the fake server, calls the real
 * client, and compares the value read or the cause message inside the network error. The fault
 * must be queued before the call, since the next request on that route uses it up. The later tests
 * cover suspended requests, separate feeds per user and a rejected token.
 */
#include "sync_fixture.h"
#include "sync_test_helpers.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

using Fault = FakeSyncRoutes::Fault;
using Route = FakeSyncRoutes::Route;

// A complete pull change, so that a test can break one thing at a time by passing another payload
// or removing keys from the map.
ValueMap change(const QString &recordId, Value payload, bool deleted = false)
{
    return {{u"entityType"_s, u"task"_s},
            {u"recordId"_s, recordId},
            {u"version"_s, 1},
            {u"revision"_s, 1},
            {u"schemaVersion"_s, 1},
            {u"deleted"_s, deleted},
            {u"payload"_s, payload},
            {u"updatedAt"_s, u"2024-03-20T09:00:00.000Z"_s}};
}

class SyncWireTest : public SyncFixture {
protected:
    void SetUp() override
    {
        SyncFixture::SetUp();
        signIn();
    }

    // Uses up one queued answer for one pull. The outer error must carry the code
    // malformed_response; the text that tells one reader failure from another sits in its cause,
    // and that is what comes back.
    QString pullFailure(const Value &page)
    {
        routes.queueFaults(Route::pull, {Fault::rawJson(page)});
        const NetworkException error = networkFailureOf(remote->pull(0, 100));
        EXPECT_EQ(error.code(), u"malformed_response"_s);
        return causeMessage(error);
    }
};

TEST_F(SyncWireTest, State_ReadsTheSevenIntegersAndRefusesAMissingOne)
{
    routes.setMaxPullLimit(20);
    const RemoteSyncState state = wait(remote->getState());
    EXPECT_EQ(state.maxPullLimit, 20);
    EXPECT_EQ(state.maxBatchMutations, 100);

    // currentRevision is present here, so the message names activePayloadBytes, although other
    // fields are absent too: reading stops at the first gap.
    routes.queueFaults(Route::state, {Fault::rawJson(ValueMap{{u"currentRevision"_s, 1}})});
    EXPECT_EQ(causeMessage(networkFailureOf(remote->getState())), u"Missing integer field: activePayloadBytes"_s);
    routes.queueFaults(Route::state, {Fault::rawJson(ValueList{1, 2})});
    EXPECT_EQ(causeMessage(networkFailureOf(remote->getState())), u"Expected a JSON object from sync API."_s);
}

TEST_F(SyncWireTest, PullPage_StrictReadersAsTabled)
{
    const QString a = id(1);
    const auto page = [](ValueList changes, Value nextCursor = 5) {
        return ValueMap{{u"changes"_s, changes}, {u"snapshotRevision"_s, 9}, {u"nextCursor"_s, nextCursor}};
    };
    struct Case {
        const char *name;
        Value body;
        QString error; // empty: accepted
    };
    // Three things are wrong in this change: the time, recordId and version. The expected message
    // is the one about the time, which pins the order of the checks.
    ValueMap noTime = change(a, ValueMap{});
    noTime.insert(u"updatedAt"_s, u"yesterday"_s);
    noTime.remove(u"recordId"_s);
    noTime.remove(u"version"_s);
    const QList<Case> cases = {
        {"text cursor", page({}, u"12"_s), {}},
        {"bad text cursor", page({}, u"twelve"_s), u"Missing integer field: nextCursor"_s},
        {"no changes list", ValueMap{{u"snapshotRevision"_s, 1}, {u"nextCursor"_s, 1}},
         u"Sync pull response has no changes list."_s},
        {"deleted with null payload", page({change(a, Value(), true)}), {}},
        {"active with null payload", page({change(a, Value())}), u"Active sync change requires a payload."_s},
        {"bad time before missing keys", page({noTime}), u"Invalid sync change timestamp."_s},
        {"change not an object", page({1}), u"Invalid sync change."_s},
        {"payload not an object", page({change(a, ValueList{})}), u"Expected a JSON object."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.error.isEmpty()) {
            routes.queueFaults(Route::pull, {Fault::rawJson(c.body)});
            const RemoteSyncPullResponse read = wait(remote->pull(0, 100));
            // These bodies do not say whether more follows, and hasMore must then be false, even
            // where nextCursor 5 is below snapshotRevision 9.
            EXPECT_FALSE(read.hasMore);
            // QByteArray compares the characters; two const char pointers would compare addresses.
            if (QByteArray(c.name) == "text cursor")
                EXPECT_EQ(read.nextCursor, 12);
        } else {
            EXPECT_EQ(pullFailure(c.body), c.error);
        }
    }
}

TEST_F(SyncWireTest, Pull_SendsCursorAndLimitAsQueryParameters)
{
    wait(remote->pull(17, 20));
    const QList<FakeServerRequest> sent = server.requestsTo("GET", QString::fromUtf16(FakeSyncRoutes::pullPath));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].queryValue(u"cursor"_s), u"17"_s);
    EXPECT_EQ(sent[0].queryValue(u"limit"_s), u"20"_s);
    EXPECT_EQ(sent[0].header("Authorization"), ("Bearer " + bearer->token).toUtf8());
}

TEST_F(SyncWireTest, Mutations_ADeleteHasExactlyFiveKeysAndAnUpsertSevenInOrder)
{
    SyncOperation del = operation(id(1), SyncOperationType::delete_);
    // A base version of 0 must still be sent as a key; the key list below includes baseVersion.
    del.baseVersion = 0;
    SyncOperation up = operation(id(2), SyncOperationType::update, {{u"title"_s, u"x"_s}});
    wait(remote->push({VevuviSyncOperationExecutor::mutationOf(del), VevuviSyncOperationExecutor::mutationOf(up)}));

    const auto received = routes.receivedMutations();
    ASSERT_EQ(received.size(), 2);
    QStringList keys;
    for (const Value &key : received[0].mutation.keys())
        keys.append(key.toString());
    // List equality pins the order of the keys as well as their set. schemaVersion and payload are
    // absent from a delete.
    EXPECT_EQ(keys, (QStringList{u"mutationId"_s, u"entityType"_s, u"recordId"_s, u"operation"_s, u"baseVersion"_s}));
    EXPECT_EQ(received[0].mutation.value(u"operation"_s), Value(u"delete"_s));
    keys.clear();
    for (const Value &key : received[1].mutation.keys())
        keys.append(key.toString());
    EXPECT_EQ(keys, (QStringList{u"mutationId"_s, u"entityType"_s, u"recordId"_s, u"operation"_s, u"baseVersion"_s,
                                 u"schemaVersion"_s, u"payload"_s}));
    // An update goes out as upsert; the word on the wire differs from the name of the operation
    // type.
    EXPECT_EQ(received[1].mutation.value(u"operation"_s), Value(u"upsert"_s));
}

TEST_F(SyncWireTest, PushAnswer_StrictReaders)
{
    struct Case {
        const char *name;
        Value body;
        QString error;
    };
    const ValueMap result{{u"mutationId"_s, u"m"_s},   {u"entityType"_s, u"task"_s}, {u"recordId"_s, id(1)},
                          {u"status"_s, u"applied"_s}, {u"serverVersion"_s, 1},      {u"serverRevision"_s, 2}};
    ValueMap noVersion = result;
    noVersion.remove(u"serverVersion"_s);
    const auto answer = [](ValueList results) {
        return ValueMap{
            {u"results"_s, results}, {u"currentRevision"_s, 2}, {u"activePayloadBytes"_s, 0}, {u"recordCount"_s, 1}};
    };
    const QList<Case> cases = {
        {"no results", ValueMap{{u"currentRevision"_s, 1}}, u"Sync push response has no results list."_s},
        {"result not an object", answer({u"x"_s}), u"Invalid sync mutation result."_s},
        {"missing version", answer({noVersion}), u"Missing integer field: serverVersion"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        routes.queueFaults(Route::push, {Fault::rawJson(c.body)});
        EXPECT_EQ(causeMessage(networkFailureOf(remote->push({}))), c.error);
    }
    routes.queueFaults(Route::push, {Fault::rawJson(answer({result}))});
    const RemoteSyncPushResponse read = wait(remote->push({}));
    // push returns one result for zero mutations sent, so it does not match results against the
    // request; the worker tests cover a wrong count or id.
    ASSERT_EQ(read.results.size(), 1);
    EXPECT_TRUE(read.results[0].isApplied());
    EXPECT_FALSE(read.results[0].serverPayload);
}

TEST_F(SyncWireTest, Suspend_CancelsTheRunningRequestAndRefusesNewOnesUntilResumed)
{
    routes.queueFaults(Route::state, {Fault::hang()});
    QCoro::Task<RemoteSyncState> hanging = remote->getState();
    // The request has to reach the server before it is cancelled, or the test would not exercise a
    // running one.
    ASSERT_TRUE(pumpUntil([&] { return server.openConnectionCount() == 1; }));
    EXPECT_EQ(remote->activeRequestCount(), 1);

    remote->suspendAndCancelActiveRequests();
    const NetworkException cancelled = networkFailureOf(std::move(hanging));
    EXPECT_EQ(cancelled.kind(), NetworkFailureKind::cancelled);
    EXPECT_EQ(remote->activeRequestCount(), 0);

    // While suspended, a new call fails with its own code but keeps the kind cancelled and counts
    // as retryable, so a caller can try it again after the switch.
    const NetworkException refused = networkFailureOf(remote->getState());
    EXPECT_EQ(refused.code(), u"sync_account_switch"_s);
    EXPECT_EQ(refused.kind(), NetworkFailureKind::cancelled);
    EXPECT_TRUE(refused.isRetryable());
    EXPECT_EQ(refused.message(), u"Synchronization is paused while the account is changing."_s);

    remote->resumeRequests();
    EXPECT_NO_THROW(wait(remote->getState()));
}

TEST_F(SyncWireTest, EachUserSeesOnlyTheirOwnFeed)
{
    routes.writeAsOtherDevice(u"user-2"_s, u"task"_s, id(1), {{u"a"_s, 1}});
    routes.writeAsOtherDevice(u"user-1"_s, u"task"_s, id(2), {{u"a"_s, 2}});
    const RemoteSyncPullResponse page = wait(remote->pull(0, 100));
    ASSERT_EQ(page.changes.size(), 1);
    EXPECT_EQ(page.changes[0].recordId, id(2));
    // Two writes were made for two users, yet the page ends at revision 1: each feed counts its
    // own revisions.
    EXPECT_EQ(page.snapshotRevision, 1);
}

TEST_F(SyncWireTest, WithoutAValidToken_TheRoutesAnswer401)
{
    // Replaced after sign-in, so the next request carries a token the server does not accept.
    bearer->token = u"forged"_s;
    EXPECT_EQ(networkFailureOf(remote->getState()).kind(), NetworkFailureKind::unauthorized);
}

} // namespace
} // namespace vevuvi::testing
