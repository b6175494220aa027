/*
 * Checks the sync queue's rules for merging, ordering, retrying and recovering operations, then
 * the stores for metadata, cursors and conflicts, the entity registry, encryption on disk and the
 * form of record ids. Most queue tests enqueue operations, move them on with the mark calls and
 * read the result back through the same queue. Some write to the box directly or through a second
 * queue, to set up states that the calls under test would not leave. A few reopen the store, so
 * that only what was stored can answer.
 */
#include "core/database/database_boxes.h"
#include "core/errors/core_error.h"
#include "sync_fixture.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gmock/gmock.h>

using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

using ::testing::ElementsAre;

class SyncQueueTest : public SyncFixture {
protected:
    // A process start over the same folder, the store left as it was (not closed).
    void reopen()
    {
        restart();
        initialize();
        queue = std::make_shared<VorrelSyncQueue>(database, clock, uuids);
    }
};

// The later change is folded into the queued create, which keeps its id, type and creation time.
// The payloads are joined key by key: "title" goes from "old" to "new", "notes" stays and "done"
// is added.
TEST_F(SyncQueueTest, CreateThenUpdate_LeavesOneCreateWithTheUnionAndTheNewerValues)
{
    const SyncOperation create =
        queue->enqueue(operation(id(1), SyncOperationType::create, {{u"title"_s, u"old"_s}, {u"notes"_s, u"kept"_s}}));
    const SyncOperation merged =
        queue->enqueue(operation(id(1), SyncOperationType::update, {{u"title"_s, u"new"_s}, {u"done"_s, true}}));

    EXPECT_EQ(merged.id, create.id);
    EXPECT_EQ(merged.type, SyncOperationType::create);
    EXPECT_EQ(merged.payload, (ValueMap{{u"title"_s, u"new"_s}, {u"notes"_s, u"kept"_s}, {u"done"_s, true}}));
    EXPECT_TRUE(merged.createdAt.isAtSameMomentAs(create.createdAt));
    EXPECT_THAT(queue->all(), ElementsAre(merged));
}

// The merged delete takes its parts from both sides: base version 3 from the first change, not 7
// from the delete, but schema version 2 from the delete. The queued title is dropped with the rest
// of the payload.
TEST_F(SyncQueueTest, AnyChangeThenDelete_LeavesOneDeleteWithAnEmptyPayloadOnTheFirstBase)
{
    SyncOperation first = operation(id(1), SyncOperationType::update, {{u"title"_s, u"a"_s}});
    first.baseVersion = 3;
    queue->enqueue(first);
    SyncOperation later = operation(id(1), SyncOperationType::delete_);
    later.baseVersion = 7;
    later.schemaVersion = 2;
    const SyncOperation merged = queue->enqueue(later);

    EXPECT_EQ(merged.type, SyncOperationType::delete_);
    EXPECT_TRUE(merged.payload.isEmpty());
    EXPECT_EQ(merged.baseVersion, 3);
    EXPECT_EQ(merged.schemaVersion, 2);
    EXPECT_EQ(queue->all().size(), 1);
}

TEST_F(SyncQueueTest, TwoStoredOperationsOfARecord_NextEnqueueKeepsOneUnderTheHigherPriorityElseTheOlderId)
{
    struct Case {
        qint64 olderPriority;
        qint64 newerPriority;
        bool keepsOlder;
    };
    // With 0 against 5 the newer operation's id survives, with 5 against 0 the older one's. At 2
    // against 2 the priority does not decide, and the older id wins.
    for (const Case c : {Case{0, 5, false}, Case{5, 0, true}, Case{2, 2, true}}) {
        SCOPED_TRACE(::testing::Message() << c.olderPriority << " vs " << c.newerPriority);
        // Each case uses the same record, so what the case before left would otherwise be merged
        // in too.
        database->clear(QString::fromUtf16(VorrelSyncQueue::boxName));
        // Made in this order so that `older` gets the earlier id, which the tie depends on.
        const SyncOperation older = operation(id(1), SyncOperationType::update, {{u"a"_s, 1}}, c.olderPriority);
        const SyncOperation newer = operation(id(1), SyncOperationType::update, {{u"b"_s, 2}}, c.newerPriority);
        queue->replace(older); // stored side by side, as interleaved writers could leave them
        queue->replace(newer);

        // One enqueue joins three operations. The payload of the one whose id is dropped is kept
        // as well, so no change is lost, and the merged priority is the higher of the two stored
        // ones: 5, 5 and 2 in the three cases.
        const SyncOperation merged = queue->enqueue(operation(id(1), SyncOperationType::update, {{u"c"_s, 3}}));
        EXPECT_EQ(merged.id, c.keepsOlder ? older.id : newer.id);
        EXPECT_EQ(merged.priority, std::max(c.olderPriority, c.newerPriority));
        EXPECT_EQ(merged.payload, (ValueMap{{u"a"_s, 1}, {u"b"_s, 2}, {u"c"_s, 3}}));
        EXPECT_THAT(queue->all(), ElementsAre(merged));
    }
}

TEST_F(SyncQueueTest, MergeIntoARetriedOrFailedOperation_RevivesItPendingUnderANewIdWithAttemptsKept)
{
    const SyncOperation first = queue->enqueue(operation(id(1), SyncOperationType::create, {{u"a"_s, 1}}));
    queue->markRunning(first.id, clock->now());
    queue->markFailed(first.id, u"boom"_s);

    // An operation that has been tried is not merged under its old id, unlike one still waiting
    // for its first attempt. The count of 1 attempt is carried over while the error is cleared,
    // and the old id leaves the box instead of staying beside the new one.
    const SyncOperation merged = queue->enqueue(operation(id(1), SyncOperationType::update, {{u"a"_s, 2}}));
    EXPECT_NE(merged.id, first.id);
    EXPECT_EQ(merged.state, SyncOperationState::pending);
    EXPECT_EQ(merged.attempts, 1);
    EXPECT_FALSE(merged.lastError);
    EXPECT_FALSE(queue->getById(first.id));
    EXPECT_THAT(queue->all(), ElementsAre(merged));
}

TEST_F(SyncQueueTest, WritesBehindTheQueuesBack_AreSeenByItsLookupByRecord)
{
    // Both queues work on the same database, but each is its own object, so `queue` is not called
    // when `other` writes.
    VorrelSyncQueue other(database, clock, uuids);
    const SyncOperation mine = queue->enqueue(operation(id(1), SyncOperationType::create, {{u"a"_s, 1}}));
    other.remove(mine.id);
    // The record now has an operation under another id than the one `queue` itself stored. A
    // lookup that went by the remembered id would find nothing or the removed create.
    const SyncOperation theirs = other.enqueue(operation(id(1), SyncOperationType::create, {{u"b"_s, 2}}));
    other.enqueue(operation(id(2)));

    EXPECT_EQ(queue->findByEntity(u"task"_s, id(1)), theirs);
    // The merge has to go into the other queue's operation. The size of 2 is that one plus record
    // 2; a third entry would mean that the record had been queued twice.
    const SyncOperation merged = queue->enqueue(operation(id(1), SyncOperationType::update, {{u"c"_s, 3}}));
    EXPECT_EQ(merged.id, theirs.id);
    EXPECT_EQ(queue->all().size(), 2);

    database->clear(QString::fromUtf16(VorrelSyncQueue::boxName));
    EXPECT_FALSE(queue->findByEntity(u"task"_s, id(1)));
    // The type shows that nothing old was merged in: had the create from before the clear still
    // been known, the result would be a create, not an update.
    EXPECT_EQ(queue->enqueue(operation(id(1))).type, SyncOperationType::update);
    EXPECT_EQ(queue->all().size(), 1);
}

// An operation whose updatedAt lies before its createdAt is refused by validate(), so a plain
// stamp from a clock set back would make the merge or the mark fail. The stamp is held at
// createdAt instead.
TEST_F(SyncQueueTest, ClockSetBack_MergesAndMarksStampNoEarlierThanCreatedAt)
{
    const SyncOperation first = queue->enqueue(operation(id(1), SyncOperationType::create));
    clock->setNow(DateTime::utc(2020, 1, 1));
    const SyncOperation merged = queue->enqueue(operation(id(1)));
    EXPECT_FALSE(merged.updatedAt.isBefore(merged.createdAt));
    // The first id is still valid here, because a merge into an operation that was never tried
    // keeps its id.
    const SyncOperation running = queue->markRunning(first.id, clock->now());
    EXPECT_TRUE(running.updatedAt.isAtSameMomentAs(running.createdAt));
    EXPECT_NO_THROW(queue->markRetry(running.id, u"later"_s, clock->now()));
    EXPECT_NO_THROW(queue->markFailed(running.id, u"failed"_s));
}

TEST_F(SyncQueueTest, Ready_GivesTheFirstFiftyInQueueOrderAndLeavesOutAFutureRetry)
{
    QList<SyncOperation> made;
    for (int i = 0; i < 51; ++i)
        made.append(queue->enqueue(operation(id(100 + i), SyncOperationType::create)));
    // Priority 9 would put this one at the head of the list; only its retry time, 60 s ahead,
    // keeps it out.
    const SyncOperation waiting = queue->enqueue(operation(id(1), SyncOperationType::create, {}, 9));
    queue->markRetry(waiting.id, u"later"_s, clock->now().add(60s));
    const SyncOperation urgent = queue->enqueue(operation(id(2), SyncOperationType::create, {}, 3));

    const QList<SyncOperation> ready = queue->ready(clock->now().toUtc(), 50);
    ASSERT_EQ(ready.size(), 50);
    EXPECT_EQ(ready.first().id, urgent.id);
    // The limit of 50 takes the urgent operation and then made[0] to made[48]; the last two of the
    // 51 fall beyond it.
    for (int i = 1; i < 50; ++i)
        EXPECT_EQ(ready[i].id, made[i - 1].id);
    // The count is bound by neither the limit nor the retry time: 51 made, 1 waiting and 1 urgent
    // give 53.
    EXPECT_EQ(queue->pendingCount(), 53);
}

// The retry time itself belongs to the ready side: at that moment the operation is due, one
// millisecond earlier it is not.
TEST_F(SyncQueueTest, ReadyAtTheExactRetryTime_IsReady)
{
    const SyncOperation op = queue->enqueue(operation(id(1)));
    const DateTime at = clock->now().toUtc().add(10s);
    queue->markRetry(op.id, u"later"_s, at);
    EXPECT_TRUE(queue->getById(op.id)->isReady(at));
    EXPECT_FALSE(queue->getById(op.id)->isReady(at.subtract(1ms)));
}

TEST_F(SyncQueueTest, PendingCount_CountsRunningButNotFailed)
{
    const SyncOperation a = queue->enqueue(operation(id(1)));
    const SyncOperation b = queue->enqueue(operation(id(2)));
    queue->enqueue(operation(id(3)));
    queue->markRunning(a.id, clock->now());
    // An operation can be marked failed without having been marked running first. That leaves one
    // running, one failed and one pending, so the count is 2.
    queue->markFailed(b.id, u"no"_s);
    EXPECT_EQ(queue->pendingCount(), 2);
}

TEST_F(SyncQueueTest, RecoverInterrupted_MakesRunningOperationsPendingWithTheRecoveryMessage)
{
    const SyncOperation a = queue->enqueue(operation(id(1), SyncOperationType::create, {{u"x"_s, 1}}, 4));
    const SyncOperation b = queue->enqueue(operation(id(2)));
    queue->markRunning(a.id, clock->now());

    // Only the running operation is counted and changed. Its interrupted attempt stays counted,
    // its priority and payload are kept and it gets no retry time, so it does not have to wait.
    // The pending one has to come back equal in each field that is compared.
    EXPECT_EQ(queue->recoverInterruptedOperations(clock->now()), 1);
    const SyncOperation recovered = *queue->getById(a.id);
    EXPECT_EQ(recovered.state, SyncOperationState::pending);
    EXPECT_EQ(recovered.lastError, u"Recovered after an interrupted application session."_s);
    EXPECT_FALSE(recovered.nextAttemptAt);
    EXPECT_EQ(recovered.attempts, 1);
    EXPECT_EQ(recovered.priority, 4);
    EXPECT_EQ(recovered.payload, (ValueMap{{u"x"_s, 1}}));
    EXPECT_EQ(*queue->getById(b.id), b);
}

// The two marker texts keep three cases apart: no entry under the key, an entry that is not a
// string list, and an empty list, which means that the set exists and names nothing.
QStringList inFlightOf(const AppDatabase &database)
{
    const std::optional<Value> stored =
        database.get(QString::fromUtf16(VorrelSyncQueue::boxName), QString::fromUtf16(VorrelSyncQueue::inFlightKey));
    return stored ? stored->asStringList().value_or(QStringList{u"<not a list>"_s}) : QStringList{u"<none>"_s};
}

TEST_F(SyncQueueTest, RunningOperations_AreFoundThroughTheInFlightSetAlsoInAReopenedStore)
{
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "reopened store" : "same store");
        database->clear(QString::fromUtf16(VorrelSyncQueue::boxName));
        const SyncOperation a = queue->enqueue(operation(id(1), SyncOperationType::create, {{u"x"_s, 1}}));
        const SyncOperation b = queue->enqueue(operation(id(2)));
        const SyncOperation c = queue->enqueue(operation(id(3)));
        const SyncOperation d = queue->enqueue(operation(id(4)));
        EXPECT_EQ(inFlightOf(*database), QStringList());
        for (const SyncOperation &op : {a, b, c, d})
            queue->markRunning(op.id, clock->now());
        // The ids stand in the order in which the operations were marked.
        EXPECT_EQ(inFlightOf(*database), (QStringList{a.id, b.id, c.id, d.id}));
        // Each way out of running takes the id out of the set.
        queue->markRetry(b.id, u"later"_s, clock->now().add(60s));
        queue->remove(c.id);
        // A change of a running operation is the third way out: the merged operation gets a new
        // id, and the old id has to leave the set as well.
        const SyncOperation merged = queue->enqueue(operation(id(4), SyncOperationType::update, {{u"y"_s, 2}}));
        EXPECT_NE(merged.id, d.id);
        EXPECT_EQ(inFlightOf(*database), QStringList{a.id});
        // A running operation the set does not name is not looked at: recovery reads the set only.
        SyncOperation unnamed = operation(id(5));
        unnamed.state = SyncOperationState::running;
        unnamed.attempts = 1;
        // Written straight to the box, so the queue has no occasion to add the id to the set.
        database->put(QString::fromUtf16(VorrelSyncQueue::boxName), unnamed.id, unnamed.toMap());

        if (reopened) {
            reopen();
            // The four are a, b, the merged operation of record 4 and the unnamed one; c was
            // removed.
            ASSERT_EQ(queue->all().size(), 4);
        }
        const std::shared_ptr<VorrelSyncQueue> reader = queue;
        EXPECT_EQ(reader->recoverInterruptedOperations(clock->now()), 1);
        const SyncOperation recovered = *reader->getById(a.id);
        EXPECT_EQ(recovered.state, SyncOperationState::pending);
        EXPECT_EQ(recovered.lastError, QString::fromUtf16(VorrelSyncQueue::recoveredMessage));
        EXPECT_EQ(recovered.payload, (ValueMap{{u"x"_s, 1}}));
        EXPECT_EQ(reader->getById(b.id)->state, SyncOperationState::retryScheduled);
        // This is the price of reading the set only: the operation stays running and the second
        // recovery below returns 0, although the box still holds a running operation.
        EXPECT_EQ(reader->getById(unnamed.id)->state, SyncOperationState::running);
        EXPECT_EQ(inFlightOf(*database), QStringList());
        EXPECT_EQ(reader->recoverInterruptedOperations(clock->now()), 0);
        // The set is no operation of any listing.
        EXPECT_EQ(reader->all().size(), 4);
        // The unnamed running operation is part of this count, as running ones count as pending.
        EXPECT_EQ(reader->pendingCount(), 4);
        EXPECT_EQ(reader->findByEntity(u"task"_s, id(1))->id, a.id);
    }
}

TEST_F(SyncQueueTest, AQueueWrittenBeforeTheInFlightSet_IsScannedOnceThenRecoveredThroughTheSet)
{
    const QString box = QString::fromUtf16(VorrelSyncQueue::boxName);
    for (const bool markFirst : {false, true}) {
        SCOPED_TRACE(markFirst ? "another marked running before the recovery" : "recovered first");
        // Operations as an older program left them: one running, two pending, no set.
        database->clear(box);
        SyncOperation running = operation(id(1), SyncOperationType::create, {{u"x"_s, 1}});
        running.state = SyncOperationState::running;
        running.attempts = 1;
        const SyncOperation pending = operation(id(2));
        const SyncOperation other = operation(id(3));
        // Written past the queue, so that no in-flight set comes into being with the operations.
        database->putAll(
            box, ValueMap{{running.id, running.toMap()}, {pending.id, pending.toMap()}, {other.id, other.toMap()}});
        // The new queue object meets the box as it is stored, without having seen it filled.
        reopen();
        EXPECT_EQ(inFlightOf(*database), QStringList{u"<none>"_s});
        if (markFirst) {
            // The first mark has to find the operation already running before it writes the set. A
            // set that named only `other` would hide `running` from the recovery, which goes by
            // the set once there is one.
            queue->markRunning(other.id, clock->now());
            EXPECT_EQ(inFlightOf(*database), (QStringList{running.id, other.id}));
        }

        // With the extra mark two operations are in flight, otherwise only the stored one. The
        // pending operation is left as it was in both rounds.
        EXPECT_EQ(queue->recoverInterruptedOperations(clock->now()), markFirst ? 2 : 1);
        EXPECT_EQ(queue->getById(running.id)->state, SyncOperationState::pending);
        EXPECT_EQ(queue->getById(other.id)->state, SyncOperationState::pending);
        EXPECT_EQ(*queue->getById(pending.id), pending);
        EXPECT_EQ(inFlightOf(*database), QStringList());

        // From then on the set stands for the box.
        queue->markRunning(pending.id, clock->now());
        // Reopened once more, so the recovery has only the stored set to go by, now that one
        // exists.
        reopen();
        EXPECT_EQ(queue->recoverInterruptedOperations(clock->now()), 1);
        EXPECT_EQ(queue->getById(pending.id)->state, SyncOperationState::pending);
        EXPECT_EQ(queue->all().size(), 3);
    }
}

TEST_F(SyncQueueTest, MarkOfAMissingOperation_FailsWithAStateError)
{
    // Caught by hand, as the message is checked along with the type. FAIL() ends the test if
    // nothing is thrown.
    try {
        queue->markFailed(u"nope"_s, u"x"_s);
        FAIL();
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), u"Sync operation \"nope\" does not exist."_s);
    }
}

TEST_F(SyncQueueTest, Operation_ChecksItsFieldsInOrderAndReadsDefaults)
{
    const SyncOperation good = operation(id(1));
    struct Case {
        // Spoils one field of a valid copy, so the name in the error can come from that field
        // alone.
        std::function<void(SyncOperation &)> spoil;
        QString name;
    };
    // A text of blanks is refused like an empty one, and updatedAt is refused from one millisecond
    // before createdAt.
    const QList<Case> cases = {
        {[](SyncOperation &o) { o.id = u"  "_s; }, u"id"_s},
        {[](SyncOperation &o) { o.entityType = QString(); }, u"entityType"_s},
        {[](SyncOperation &o) { o.entityId = u" "_s; }, u"entityId"_s},
        {[](SyncOperation &o) { o.baseVersion = -1; }, u"baseVersion"_s},
        {[](SyncOperation &o) { o.schemaVersion = 10001; }, u"schemaVersion"_s},
        {[](SyncOperation &o) { o.attempts = -1; }, u"attempts"_s},
        {[](SyncOperation &o) { o.updatedAt = o.createdAt.subtract(1ms); }, u"updatedAt"_s},
    };
    for (const Case &c : cases) {
        SyncOperation bad = good;
        c.spoil(bad);
        try {
            bad.validate();
            ADD_FAILURE() << c.name.toStdString();
        } catch (const ArgumentError &error) {
            EXPECT_EQ(error.name(), c.name);
        }
    }

    // Starts from a valid map and takes out the keys that may be absent, so the defaults are read
    // while the required fields stay in place.
    ValueMap stored = good.toMap();
    for (const char16_t *key : {u"state", u"attempts", u"priority", u"payload", u"nextAttemptAt", u"lastError"})
        stored.remove(QString::fromUtf16(key));
    // A fraction is cut off, not rounded: 4.9 reads as 4.
    stored.insert(u"baseVersion"_s, 4.9);
    const SyncOperation read = SyncOperation::fromMap(stored);
    EXPECT_EQ(read.state, SyncOperationState::pending);
    EXPECT_EQ(read.attempts, 0);
    EXPECT_EQ(read.priority, 0);
    EXPECT_EQ(read.baseVersion, 4);
    EXPECT_TRUE(read.payload.isEmpty());
    // An absent state falls back to pending, but a type that is not known is an error and gets no
    // default.
    stored.insert(u"type"_s, u"upsert"_s);
    EXPECT_THROW(SyncOperation::fromMap(stored), FormatError);
}

TEST_F(SyncQueueTest, Metadata_ReadsDefaultsAndRoundTrips)
{
    const SyncMetadata full{.entityType = u"task"_s,
                            .entityId = id(1),
                            .localVersion = 3,
                            .remoteVersion = 7,
                            .updatedAt = DateTime::utc(2024, 3, 1),
                            .lastSyncedAt = DateTime::utc(2024, 3, 2),
                            .lastSyncedHash = u"abc"_s,
                            .isDirty = false,
                            .isDeleted = true};
    metadata->save(full);
    EXPECT_EQ(metadata->get(u"task"_s, id(1)), full);
    // The entry's key is the entity type and the id joined by "::", so a record has one entry and
    // saving it again replaces that one.
    EXPECT_TRUE(database->containsKey(QString::fromUtf16(VorrelSyncMetadataStore::boxName), u"task::"_s + id(1)));

    // Without a stored flag a record reads as dirty, that is, as not yet synced, and as not
    // deleted. The local version starts at 1, and the remote version stays empty instead of
    // becoming 0.
    const SyncMetadata bare = SyncMetadata::fromMap(
        {{u"entityType"_s, u"task"_s}, {u"entityId"_s, id(2)}, {u"updatedAt"_s, u"2024-03-01T00:00:00.000Z"_s}});
    EXPECT_TRUE(bare.isDirty);
    EXPECT_FALSE(bare.isDeleted);
    EXPECT_EQ(bare.localVersion, 1);
    EXPECT_FALSE(bare.remoteVersion);
}

TEST_F(SyncQueueTest, Cursor_OfAnotherUserReadsAsZeroAndInvalidStatesAreRefused)
{
    cursors->save({.userId = u"A"_s, .cursor = 12, .snapshotRevision = 30});
    EXPECT_EQ(cursors->read(u"A"_s), (SyncCursorState{u"A"_s, 12, 30}));
    // Reading for another user gives a zero state under that user's name and does not overwrite
    // the stored one, as the next read for A shows.
    EXPECT_EQ(cursors->read(u"B"_s), (SyncCursorState{u"B"_s, 0, 0}));
    EXPECT_EQ(cursors->read(u"A"_s).cursor, 12); // left in place

    // One state has a negative cursor, the other a blank user id. Both are refused with the same
    // message, and the check after the loop shows that the stored cursor of 12 is untouched.
    for (const SyncCursorState &bad : {SyncCursorState{u"A"_s, -1, 0}, SyncCursorState{u"  "_s, 5, 0}}) {
        try {
            cursors->save(bad);
            ADD_FAILURE();
        } catch (const ArgumentError &error) {
            EXPECT_EQ(error.message(), u"Invalid sync cursor state."_s);
        }
    }
    EXPECT_EQ(cursors->read(u"A"_s).cursor, 12);
}

TEST_F(SyncQueueTest, Conflicts_OnePerRecordNewestFirstAndWithoutCreatedAtLast)
{
    const auto conflict = [&](const QString &entityId, const DateTime &at, const QString &message) {
        return StoredSyncConflict{.id = uuids->generateSortable(),
                                  .entityType = u"task"_s,
                                  .entityId = entityId,
                                  .localPayload = {{u"a"_s, 1}},
                                  .createdAt = at,
                                  .message = message};
    };
    // The first two belong to the same record, so the second takes the first one's place: four
    // writes leave three conflicts.
    conflicts->save(conflict(id(1), DateTime::utc(2024, 3, 1, 9), u"first"_s));
    conflicts->save(conflict(id(1), DateTime::utc(2024, 3, 1, 9, 30), u"second"_s));
    conflicts->save(conflict(id(2), DateTime::utc(2024, 3, 1, 10), u"ten"_s));
    // Written by hand without createdAt and with a text where the remote payload should be a map.
    // It still has to be listed: the time reads as 1970, which puts it last, and the payload reads
    // as absent.
    database->put(QString::fromUtf16(VorrelSyncConflictStore::boxName), u"task::"_s + id(3),
                  ValueMap{{u"entityType"_s, u"task"_s}, {u"entityId"_s, id(3)}, {u"remotePayload"_s, u"text"_s}});

    // Declared before the subscription, so it is destroyed after it; the callback writes to it by
    // reference.
    QList<StoredSyncConflict> seen;
    const Subscription watching = conflicts->watch([&](const QList<StoredSyncConflict> &all) { seen = all; });
    // The list reaches the callback through the event loop, so the test pumps events until all
    // three have arrived.
    ASSERT_TRUE(pumpUntil([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen[0].message, u"ten"_s);
    EXPECT_EQ(seen[1].message, u"second"_s);
    EXPECT_EQ(seen[2].entityId, id(3));
    EXPECT_TRUE(seen[2].createdAt.isAtSameMomentAs(DateTime::utc(1970)));
    EXPECT_FALSE(seen[2].remotePayload);
    // The key is written even when there is no remote payload, as is the case for this conflict.
    EXPECT_TRUE(seen[0].toMap().contains(u"remotePayload"_s));

    conflicts->remove(u"task"_s, id(2));
    ASSERT_TRUE(pumpUntil([&] { return seen.size() == 2; }));
}

TEST_F(SyncQueueTest, Registry_EveryBoxIsInTheCatalogueAndTheSyncBoxesOpenEncrypted)
{
    // An exact count, so adding or removing a definition means changing this number too.
    EXPECT_EQ(registry->definitions().size(), 51);
    for (const SyncEntityDefinition &definition : registry->definitions()) {
        EXPECT_TRUE(DatabaseBoxes::isKnown(definition.boxName)) << definition.boxName.toStdString();
        EXPECT_EQ(definition.schemaVersion, 1);
    }
    for (const char16_t *box :
         {VorrelSyncQueue::boxName, VorrelSyncMetadataStore::boxName, VorrelSyncConflictStore::boxName})
        EXPECT_TRUE(DatabaseBoxes::isEncrypted(QString::fromUtf16(box)));
    // Neither an entity type nor a box name may occur twice. The first list repeats the type "a"
    // over two boxes, the second gives the box "x" to two types.
    EXPECT_THROW(
        SyncEntityRegistry({{.entityType = u"a"_s, .boxName = u"x"_s}, {.entityType = u"a"_s, .boxName = u"y"_s}}),
        StateError);
    EXPECT_THROW(
        SyncEntityRegistry({{.entityType = u"a"_s, .boxName = u"x"_s}, {.entityType = u"b"_s, .boxName = u"x"_s}}),
        StateError);
}

TEST_F(SyncQueueTest, TheSyncBoxesAreWrittenEncryptedOnDisk)
{
    const QString marker = u"plain-marker-4711"_s;
    queue->enqueue(operation(id(1), SyncOperationType::create, {{u"note"_s, marker}}));
    // Keys are kept in the clear by the store; the values are what must not be.
    metadata->save(
        {.entityType = u"task"_s, .entityId = id(1), .updatedAt = clock->utcNow(), .lastSyncedHash = marker});
    // The marker is the conflict's id, which is part of the value; the key is built from the
    // entity type and id, so the marker does not get into a key.
    conflicts->save({.id = marker, .entityType = u"task"_s, .entityId = id(1), .createdAt = clock->utcNow()});
    // Without this entry a search that could not find anything at all would pass as well.
    database->put(tasks(), id(1), ValueMap{{u"note"_s, marker}}); // a plain box, as a check of the search
    // The search below reads the files themselves, so the writes have to be on disk first.
    database->flush();

    QStringList holding;
    QDirIterator files(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The text is also looked for in its UTF-16 form, two bytes for each code unit: the 17
        // characters of the marker make 34 bytes. A search for UTF-8 alone would miss text stored
        // that way.
        const QByteArray wide(reinterpret_cast<const char *>(marker.utf16()), marker.size() * 2);
        if (bytes.contains(marker.toUtf8()) || bytes.contains(wide))
            holding.append(QFileInfo(file).fileName());
    }
    // Exactly one file may hold the marker, the plain box's; a second one would mean that a sync
    // box had put its values on disk readable.
    ASSERT_EQ(holding.size(), 1) << holding.join(u", "_s).toStdString();
    EXPECT_TRUE(holding[0].contains(u"vevuvi_tasks"_s)) << holding[0].toStdString();
}

TEST(SyncRecordIdTest, AcceptsCanonicalUuidsOfVersionsZeroToEightAndTheSpecialOnes)
{
    struct Case {
        const char16_t *text;
        bool accepted;
    };
    // The version is the first digit of the third group and the variant the first of the fourth.
    // Upper and lower case are both accepted, and the all-zero and all-f ids pass although their
    // digits fit no ordinary version. The id with the shifted hyphens has 36 characters like a
    // canonical one, so checking the length alone would let it through. A leading blank is
    // refused, not trimmed.
    for (const Case c :
         {Case{u"38f0b9b8-c266-4736-8d4e-b235bda3a765", true}, Case{u"38F0B9B8-C266-4736-8D4E-B235BDA3A765", true},
          Case{u"00000000-0000-0000-0000-000000000000", true}, Case{u"ffffffff-ffff-ffff-ffff-ffffffffffff", true},
          Case{u"38f0b9b8-c266-9736-8d4e-b235bda3a765", false}, // version 9
          Case{u"38f0b9b8-c266-4736-cd4e-b235bda3a765", false}, // variant c
          Case{u"38f0b9b8c266-4736-8d4e-b235bda3a7651", false}, Case{u"sync_cursor_state_v1", false},
          Case{u" 38f0b9b8-c266-4736-8d4e-b235bda3a765", false}})
        EXPECT_EQ(isAcceptedSyncRecordId(QString::fromUtf16(c.text)), c.accepted)
            << QString::fromUtf16(c.text).toStdString();
}

} // namespace
} // namespace vevuvi::testing
