/*
 * Builds one real conflict through the engine and checks the ways of settling it. SetUp syncs a
 * task at version 3, edits it locally, lets the server move to version 4 and pulls, which leaves a
 * stored conflict and a failed queue entry. Each test then hands that conflict, or an altered copy
 * of it, to the conflict service and looks at the local task, the queue, the metadata and the
 * conflict store together, since a resolution has to keep all of them in step.
 */
#include "sync_engine_fixture.h"

#include "core/errors/core_error.h"
#include "core/sync/stored_sync_conflict.h"
#include "core/sync/sync_metadata.h"
#include "core/sync/sync_payload_sanitizer.h"

#include <gmock/gmock.h>

namespace vevuvi::testing {
namespace {

// A task queued on server version 3 meets the other device's version 4 in the pull.
class SyncConflictServiceTest : public SyncEngineFixture {
protected:
    void SetUp() override
    {
        SyncEngineFixture::SetUp();
        ASSERT_TRUE(activate());
        // Three writes of one record bring the server to version 3, with the titles v1, v2 and v3.
        for (int v = 1; v <= 3; ++v)
            routes.writeAsOtherDevice(u"user-1"_s, u"task"_s, id(1), {{u"id"_s, id(1)}, {u"title"_s, u"v%1"_s.arg(v)}});
        // This pull makes version 3 the base of the local task; the edit below is then queued
        // against it.
        runWithTime(manager->synchronize());
        ASSERT_EQ(localTask(1)->value(u"title"_s), Value(u"v3"_s));
        // The push waits while the other device writes v4.
        writeTask(1, u"mine"_s);
        routes.writeAsOtherDevice(u"user-1"_s, u"task"_s, id(1), {{u"id"_s, id(1)}, {u"title"_s, u"v4"_s}});
        const SyncOperation op = *engine.queue->findByEntity(u"task"_s, id(1));
        // A retry time one hour ahead keeps the push out of the next pass. Otherwise the edit
        // could reach the server before the pull has met version 4.
        engine.queue->markRetry(op.id, u"later"_s, clock->utcNow().add(std::chrono::hours(1)));
        runWithTime(manager->synchronize());
        // Must hold before first() is called, which needs a list that is not empty. A failed
        // assertion here also keeps the test body from running.
        ASSERT_EQ(engine.conflicts->all().size(), 1);
        conflict = engine.conflicts->all().first();
    }

    StoredSyncConflict conflict;
};

TEST_F(SyncConflictServiceTest, TheConflictKeepsBothSides_AndKeepingThisDevicesVersionPushesOnVersionFour)
{
    // The pull left the user's text in place; version 4 exists locally only inside the conflict.
    EXPECT_EQ(localTask(1)->value(u"title"_s), Value(u"mine"_s));
    EXPECT_EQ(conflict.localPayload.value(u"title"_s), Value(u"mine"_s));
    EXPECT_EQ(conflict.remotePayload->value(u"title"_s), Value(u"v4"_s));
    EXPECT_EQ(conflict.serverVersion, 4);
    EXPECT_EQ(engine.queue->findByEntity(u"task"_s, id(1))->state, SyncOperationState::failed);

    engine.conflictService->retryLocal(conflict);
    const SyncOperation queued = *engine.queue->findByEntity(u"task"_s, id(1));
    EXPECT_EQ(queued.type, SyncOperationType::update);
    // The base moves from 3 to 4, the version the user has now seen. On base 3 the push would meet
    // the same newer version again.
    EXPECT_EQ(queued.baseVersion, 4);
    EXPECT_EQ(queued.state, SyncOperationState::pending);
    EXPECT_TRUE(engine.conflicts->all().isEmpty());

    EXPECT_EQ(runWithTime(manager->synchronize()).status, SyncStatus::succeeded);
    // The push on base 4 was accepted and became version 5, so the other device's v4 is replaced
    // knowingly.
    EXPECT_EQ(routes.record(u"user-1"_s, u"task"_s, id(1))->version, 5);
    EXPECT_EQ(routes.record(u"user-1"_s, u"task"_s, id(1))->payload->value(u"title"_s), Value(u"mine"_s));
}

TEST_F(SyncConflictServiceTest, TakingTheServersVersion_WritesItAndQueuesNothing)
{
    engine.conflictService->acceptRemote(conflict);
    // Gives the observer time to see the write. Checking the queue at once could miss an operation
    // that was wrongly queued a few turns later.
    pumpTurns(30);
    EXPECT_EQ(localTask(1)->value(u"title"_s), Value(u"v4"_s));
    EXPECT_FALSE(engine.queue->findByEntity(u"task"_s, id(1)));
    EXPECT_TRUE(engine.conflicts->all().isEmpty());
    const SyncMetadata meta = *engine.metadata->get(u"task"_s, id(1));
    EXPECT_EQ(meta.remoteVersion, 4);
    EXPECT_FALSE(meta.isDirty);
    // Kept as synced content: the next pull may overwrite it without a conflict.
    ASSERT_TRUE(meta.lastSyncedHash);
    // The hash is taken over the sanitized map, the form in which sync compares records; a hash of
    // the raw map could differ for equal content.
    EXPECT_EQ(*meta.lastSyncedHash, syncRecordHash(SyncPayloadSanitizer::sanitizeMap(*localTask(1))));
}

TEST_F(SyncConflictServiceTest, AKeptLocalDelete_IsADeleteOnTheServerVersion_AndARemoteDeleteDeletesWithoutQueueing)
{
    // The stored conflict is changed in a copy, which saves producing a real deletion through
    // another pull.
    StoredSyncConflict deleted = conflict;
    deleted.localDeleted = true;
    engine.conflictService->retryLocal(deleted);
    const SyncOperation queued = *engine.queue->findByEntity(u"task"_s, id(1));
    EXPECT_EQ(queued.type, SyncOperationType::delete_);
    EXPECT_EQ(queued.baseVersion, 4);

    // Starts from the same original conflict, while the delete from the first half is still
    // queued; accepting the remote side has to clear that too.
    StoredSyncConflict remoteDeleted = conflict;
    remoteDeleted.remoteDeleted = true;
    // A deletion carries no content. With the flag set, the absent payload is accepted, unlike in
    // the next test.
    remoteDeleted.remotePayload.reset();
    engine.conflictService->acceptRemote(remoteDeleted);
    pumpTurns(30);
    EXPECT_FALSE(localTask(1));
    EXPECT_FALSE(engine.queue->findByEntity(u"task"_s, id(1)));
    // The metadata entry outlives the task and marks it as deleted.
    EXPECT_TRUE(engine.metadata->get(u"task"_s, id(1))->isDeleted);
}

TEST_F(SyncConflictServiceTest, NoRemotePayloadOrAnUnknownType_FailsBeforeAnyChange)
{
    StoredSyncConflict missing = conflict;
    // The remoteDeleted flag stays false, so an absent payload is an error here and not a
    // deletion.
    missing.remotePayload.reset();
    try {
        engine.conflictService->acceptRemote(missing);
        ADD_FAILURE() << "no failure";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), u"Remote conflict payload is unavailable."_s);
    }
    StoredSyncConflict unknown = conflict;
    // The payload is kept, so the unknown type is the only reason left to fail.
    unknown.entityType = u"no_such_type"_s;
    try {
        engine.conflictService->acceptRemote(unknown);
        ADD_FAILURE() << "no failure";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), u"Unknown synchronization entity type."_s);
    }
    // Both failures must come before the first write: the task, its queue entry and the conflict
    // are as SetUp left them, so the user can still decide.
    EXPECT_EQ(localTask(1)->value(u"title"_s), Value(u"mine"_s));
    EXPECT_TRUE(engine.queue->findByEntity(u"task"_s, id(1)));
    EXPECT_EQ(engine.conflicts->all().size(), 1);
}

} // namespace
} // namespace vevuvi::testing
