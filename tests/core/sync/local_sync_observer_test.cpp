/*
 * Checks how local record writes become queued sync operations and metadata. A write to a watched
 * box raises an event, the observer handles it once events are delivered, and the queue and
 * metadata stores are then compared with what is expected. Changes made while the observer is
 * stopped are found later by a reconcile, whole or in steps, which may skip boxes by means of
 * saved marks. A guard keeps writes made by a pull out of the queue. The last fixture puts a
 * failing file layer under the store to test refused writes and their retry.
 */
#include "boxstore/backend_manager.h"
#include "boxstore/box.h"
#include "core/errors/app_database_exception.h"
#include "core/errors/core_error.h"
#include "core/sync/sync_payload_sanitizer.h"
#include "core/sync/sync_reconcile_marks.h"
#include "support/failing_file_layer.h"
#include "sync_fixture.h"

#include <gmock/gmock.h>

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cmath>

namespace vevuvi::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const QString preferences = u"vevuvi_preferences"_s;
// The key whose write to the preferences box does get queued, unlike other keys there.
const QString settingsId = QString::fromUtf16(SyncRecordIds::syncedSettings);

// Entries and file bytes of the queue and metadata boxes.
struct SyncBoxes {
    int queued = 0;
    int described = 0;
    // Sizes stand beside the counts because overwriting an entry leaves the count as it was; a
    // write appended to the file shows in its size.
    qint64 queueBytes = 0;
    qint64 metadataBytes = 0;
    bool operator==(const SyncBoxes &) const = default;
};

void PrintTo(const SyncBoxes &boxes, std::ostream *out)
{
    *out << boxes.queued << " queued (" << boxes.queueBytes << " bytes), " << boxes.described << " described ("
         << boxes.metadataBytes << " bytes)";
}

// Starts each test with a running observer and a counter of its queued signals. Tests that need
// offline changes stop it first and start it again.
class LocalSyncObserverTest : public SyncFixture {
protected:
    void SetUp() override
    {
        // The base class has to run first, since it sets up the observer used on the next lines.
        SyncFixture::SetUp();
        observer->start();
        // The subscription is kept in a member because the callback captures the fixture and must
        // go on counting for the whole test.
        queuedSignals = std::make_shared<Subscription>(observer->queued().listen([this](const auto &) { ++signals; }));
    }

    // A map nested `levels` deep, the record's own map counted, holding one value at the bottom.
    static ValueMap nested(int levels)
    {
        Value inner = u"leaf"_s;
        // The loop adds levels - 1 containers, lists and maps in turn, and the returned map is the
        // last one. For 3 levels: "leaf", then a list around it, then a map around that, then the
        // record's own map.
        for (int i = 1; i < levels; ++i)
            inner = (i % 2) ? Value(ValueList{inner}) : Value(ValueMap{{u"k"_s, inner}});
        return ValueMap{{u"k"_s, inner}};
    }

    // The queue and metadata boxes as they stand on disk.
    SyncBoxes syncBoxes() const
    {
        // Without the flush, writes still held in memory would be missing from the file sizes.
        database->flush();
        const auto queueBox = database->box(QString::fromUtf16(VorrelSyncQueue::boxName));
        const auto metadataBox = database->box(QString::fromUtf16(VorrelSyncMetadataStore::boxName));
        return {.queued = queueBox->length(),
                .described = metadataBox->length(),
                .queueBytes = QFileInfo(queueBox->path()).size(),
                .metadataBytes = QFileInfo(metadataBox->path()).size()};
    }

    // Counts from SetUp on, so tests that check a single phase reset it to 0 first.
    int signals = 0;
    std::shared_ptr<Subscription> queuedSignals;
};

TEST_F(LocalSyncObserverTest, AWriteUnderAUuidKey_QueuesOneCreateAndMarksTheMetadataDirty)
{
    // Both writes happen before any event is handled. The second merges into the operation queued
    // for the first, so one operation remains while the local version and the signals count two.
    database->put(tasks(), id(1), ValueMap{{u"title"_s, u"a"_s}, {u"due"_s, DateTime::local(2024, 3, 21, 9)}});
    database->put(tasks(), id(1), ValueMap{{u"title"_s, u"b"_s}});
    deliverEvents();

    const QList<SyncOperation> all = queue->all();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].entityType, u"task"_s);
    EXPECT_EQ(all[0].type, SyncOperationType::create);
    // The server has confirmed no version of this record, so the operation is a create based on
    // version 0.
    EXPECT_EQ(all[0].baseVersion, 0);
    EXPECT_EQ(all[0].payload.value(u"title"_s), Value(u"b"_s));
    // The second write has no due field, yet the payload still carries it, because merging keeps
    // fields that were queued earlier. Times travel as UTC ISO text.
    EXPECT_EQ(all[0].payload.value(u"due"_s), Value(DateTime::local(2024, 3, 21, 9).toUtc().toIso8601String()));
    const SyncMetadata meta = *metadata->get(u"task"_s, id(1));
    EXPECT_EQ(meta.localVersion, 2);
    EXPECT_TRUE(meta.isDirty);
    EXPECT_FALSE(meta.remoteVersion);
    EXPECT_EQ(signals, 2);
}

TEST_F(LocalSyncObserverTest, PreferencesBox_OnlyTheFixedIdsAreQueued)
{
    database->put(preferences, u"sync_cursor_state_v1"_s, ValueMap{{u"cursor"_s, 4}});
    // This form of key is queued in the task box; in the preferences box it gets neither an
    // operation nor metadata.
    database->put(preferences, id(7), ValueMap{{u"a"_s, 1}});
    database->put(preferences, settingsId, ValueMap{{u"localeCode"_s, u"fa"_s}});
    deliverEvents();

    const QList<SyncOperation> all = queue->all();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].entityType, u"account_preference"_s);
    EXPECT_EQ(all[0].entityId, settingsId);
    EXPECT_FALSE(metadata->get(u"account_preference"_s, id(7)));
}

TEST_F(LocalSyncObserverTest, ARecordThatMustNotSync_IsNotQueuedGetsNoMetadataAndIsLoggedWithoutValues)
{
    struct Case {
        QString name;
        ValueMap record;
        bool queued;
    };
    // Forbidden names are found at any depth tried here and regardless of letter case or of a dash
    // in place of an underscore. The limits are tested from both sides: 16 levels pass and 17
    // don't, 128 key characters pass and 129 don't. NaN and raw bytes are refused as well.
    const QList<Case> cases = {
        {u"top-level token"_s, {{u"refresh_Token"_s, u"s3cr3t-value"_s}}, false},
        {u"deep token"_s, {{u"a"_s, ValueList{ValueMap{{u"Refresh-token"_s, u"s3cr3t-value"_s}}}}}, false},
        {u"password"_s, {{u"PassWord"_s, u"s3cr3t-value"_s}}, false},
        {u"17 levels"_s, nested(17), false},
        {u"16 levels"_s, nested(16), true},
        {u"non-finite"_s, {{u"x"_s, std::nan("")}}, false},
        {u"bytes"_s, {{u"x"_s, Value::bytes("s3cr3t-value")}}, false},
        {u"long key"_s, {{QString(129, u'k'), 1}}, false},
        {u"128-character key"_s, {{QString(128, u'k'), 1}}, true},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // A new key per case, so an operation left by an earlier case can't be mistaken for this
        // one's.
        const QString key = id(100 + n++);
        // Cleared so that the single expected line belongs to this case.
        syncLog.clear();
        database->put(tasks(), key, c.record);
        deliverEvents();
        EXPECT_EQ(queue->findByEntity(u"task"_s, key).has_value(), c.queued);
        EXPECT_EQ(metadata->get(u"task"_s, key).has_value(), c.queued);
        if (!c.queued) {
            ASSERT_EQ(syncLog.size(), 1);
            // The line must name the box and the key so the record can be found, but must not leak
            // the value, which is why the refused text is a string easy to search for.
            EXPECT_THAT(syncLog[0].toStdString(), HasSubstr("vevuvi_tasks"));
            EXPECT_THAT(syncLog[0].toStdString(), HasSubstr(key.toStdString()));
            EXPECT_THAT(syncLog[0].toStdString(), Not(HasSubstr("s3cr3t-value")));
        }
    }
    try {
        // Calls the sanitizer directly to pin the error text that the observer's log test leaves
        // open. If nothing is thrown, FAIL records it and ends the test.
        SyncPayloadSanitizer::sanitize(nested(17));
        FAIL();
    } catch (const FormatError &error) {
        EXPECT_EQ(error.message(), u"Local sync payload is too deep."_s);
    }
    try {
        SyncPayloadSanitizer::sanitize(ValueMap{{u"x"_s, ValueMap{{u"fcm_token"_s, 1}}}});
        FAIL();
    } catch (const FormatError &error) {
        // The message names the offending key, here from a nested map, and not its value.
        EXPECT_EQ(error.message(), u"Local record contains a forbidden sync field: fcm_token"_s);
    }
}

TEST_F(LocalSyncObserverTest, ADeleteOfAConfirmedRecord_QueuesADeleteOnTheConfirmedVersion)
{
    // Stands for a record that the server holds at version 5 and that has no unsent change.
    metadata->save({.entityType = u"task"_s,
                    .entityId = id(1),
                    .localVersion = 2,
                    .remoteVersion = 5,
                    .updatedAt = DateTime::utc(2024, 3, 1),
                    .isDirty = false});
    database->put(tasks(), id(1), ValueMap{{u"a"_s, 1}});
    deliverEvents();
    // The put before this raised the local version from 2 to 3 and queued an update; the deletion
    // raises it to 4 and turns that operation into a delete with an empty payload.
    database->deleteKey(tasks(), id(1));
    deliverEvents();

    const SyncOperation op = *queue->findByEntity(u"task"_s, id(1));
    EXPECT_EQ(op.type, SyncOperationType::delete_);
    EXPECT_TRUE(op.payload.isEmpty());
    // The base stays at the confirmed version, not the local one, since local edits are unknown to
    // the server.
    EXPECT_EQ(op.baseVersion, 5);
    const SyncMetadata meta = *metadata->get(u"task"_s, id(1));
    EXPECT_TRUE(meta.isDeleted);
    EXPECT_EQ(meta.localVersion, 4);
    EXPECT_EQ(meta.remoteVersion, 5);
}

TEST_F(LocalSyncObserverTest, PullWrites_AreNotQueuedButTheNextUserWriteIs)
{
    const Value pulled(ValueMap{{u"title"_s, u"server"_s}});
    // The guard is told type, key and content before the write, so that the entry is waiting when
    // the event arrives.
    guard->suppressNext(u"task"_s, id(1), pulled);
    database->put(tasks(), id(1), pulled);
    deliverEvents();
    EXPECT_TRUE(queue->all().isEmpty());
    // The entry is used up by the event it was meant for. If it stayed, it could swallow a later
    // write of the same content.
    EXPECT_EQ(guard->pendingCount(), 0);

    database->put(tasks(), id(1), ValueMap{{u"title"_s, u"mine"_s}});
    deliverEvents();
    EXPECT_EQ(queue->all().size(), 1);
}

TEST_F(LocalSyncObserverTest, TheGuardSwallowsOnlyTheEventOfWhatThePullWrote)
{
    // A user write that lands before the pull's own event is still queued.
    const Value pulled(ValueMap{{u"title"_s, u"server"_s}});
    // Two events are pending for one key. The first carries "mine", which doesn't fit the guarded
    // content, and is queued; the second carries "server", fits, and is dropped.
    database->put(tasks(), id(1), ValueMap{{u"title"_s, u"mine"_s}});
    guard->suppressNext(u"task"_s, id(1), pulled);
    database->put(tasks(), id(1), pulled);
    deliverEvents();
    ASSERT_EQ(queue->all().size(), 1);
    EXPECT_EQ(queue->all()[0].payload.value(u"title"_s), Value(u"mine"_s));
    EXPECT_EQ(guard->pendingCount(), 0);

    // A suppressed deletion does not swallow a later write.
    guard->suppressNext(u"task"_s, id(2), std::nullopt);
    // A guard entry without a value stands for a deletion, so an event that carries a record
    // doesn't match it.
    database->put(tasks(), id(2), ValueMap{{u"a"_s, 1}});
    deliverEvents();
    EXPECT_TRUE(queue->findByEntity(u"task"_s, id(2)));
}

TEST_F(LocalSyncObserverTest, Stop_EndsCaptureAndClearsTheGuard)
{
    guard->suppressNext(u"task"_s, id(9), std::nullopt);
    // Stopping drops the waiting guard entry, so it can't swallow a write after the next start.
    observer->stop();
    EXPECT_EQ(guard->pendingCount(), 0);
    database->put(tasks(), id(1), ValueMap{{u"a"_s, 1}});
    deliverEvents();
    EXPECT_TRUE(queue->all().isEmpty());
    // A stopped observer reconciles nothing, although the record just written is in the box and
    // not in the queue.
    EXPECT_EQ(observer->reconcileExistingRecords(), 0);
}

TEST_F(LocalSyncObserverTest, StartFailsOnABoxThatIsNotOpen_KeepingTheBoxesWatchedBefore)
{
    // SetUp has already started the observer, so it is stopped here to make the next start open
    // its watches again.
    observer->stop();
    database->box(u"vevuvi_notes"_s)->close();
    // The start throws on reaching the closed notes box and doesn't undo the watches it made
    // before that.
    EXPECT_THROW(observer->start(), AppDatabaseException);
    database->put(tasks(), id(1), ValueMap{{u"a"_s, 1}}); // "task" comes before "note"
    deliverEvents();
    EXPECT_TRUE(queue->findByEntity(u"task"_s, id(1)));
}

TEST_F(LocalSyncObserverTest, Reconcile_QueuesExactlyTheEditsMadeWhileStopped)
{
    // Confirmed records as a push or a pull leaves them.
    const auto confirm = [&](const QString &key, const ValueMap &record) {
        database->put(tasks(), key, record);
        deliverEvents();
        // Takes away the create that the put queued, as if it had been sent.
        queue->remove(queue->findByEntity(u"task"_s, key)->id);
        // The hash is taken from the sanitized record, the form in which content is compared. With
        // it, a later reconcile can tell an unchanged record from an edited one without the old
        // content.
        metadata->save({.entityType = u"task"_s,
                        .entityId = key,
                        .localVersion = 1,
                        .remoteVersion = 3,
                        .updatedAt = clock->utcNow(),
                        .lastSyncedAt = clock->utcNow(),
                        .lastSyncedHash = syncRecordHash(SyncPayloadSanitizer::sanitizeMap(record)),
                        .isDirty = false});
    };
    confirm(id(1), {{u"title"_s, u"same"_s}, {u"n"_s, 1}});
    confirm(id(2), {{u"title"_s, u"edited later"_s}});
    confirm(id(3), {{u"title"_s, u"deleted later"_s}});
    database->put(tasks(), id(4), ValueMap{{u"title"_s, u"queued"_s}});
    deliverEvents();
    const SyncOperation alreadyQueued = *queue->findByEntity(u"task"_s, id(4));
    observer->stop();

    // Key order must not affect the hash, otherwise this record would be queued as an edit.
    database->put(tasks(), id(1), ValueMap{{u"n"_s, 1}, {u"title"_s, u"same"_s}}); // same content, other order
    database->put(tasks(), id(2), ValueMap{{u"title"_s, u"edited"_s}});
    database->deleteKey(tasks(), id(3));
    database->put(tasks(), id(5), ValueMap{{u"title"_s, u"new"_s}});
    // Neither this key, which is no UUID, nor the next record, which has forbidden fields, may be
    // counted or queued.
    database->put(tasks(), u"not-a-uuid"_s, ValueMap{{u"title"_s, u"x"_s}});
    database->put(tasks(), id(6), ValueMap{{u"token"_s, u"x"_s}, {u"secret"_s, u"x"_s}});
    deliverEvents();

    observer->start();
    signals = 0;
    // The three are the edited record 2, the deleted record 3 and the new record 5.
    EXPECT_EQ(observer->reconcileExistingRecords(), 3);
    // The reconcile signals once for the whole run, not once per record.
    EXPECT_EQ(signals, 1);
    EXPECT_FALSE(queue->findByEntity(u"task"_s, id(1)));
    const SyncOperation edited = *queue->findByEntity(u"task"_s, id(2));
    EXPECT_EQ(edited.type, SyncOperationType::update);
    EXPECT_EQ(edited.baseVersion, 3);
    const SyncOperation deleted = *queue->findByEntity(u"task"_s, id(3));
    EXPECT_EQ(deleted.type, SyncOperationType::delete_);
    EXPECT_EQ(deleted.baseVersion, 3);
    EXPECT_EQ(queue->findByEntity(u"task"_s, id(5))->type, SyncOperationType::create);
    // Apart from type and id the metadata of a new record holds the default values. The time comes
    // from the clock, so it is copied from the stored entry instead of being compared.
    EXPECT_EQ(*metadata->get(u"task"_s, id(5)),
              (SyncMetadata{.entityType = u"task"_s,
                            .entityId = id(5),
                            .updatedAt = metadata->get(u"task"_s, id(5))->updatedAt}));
    // The whole operation is compared, so even a rewrite with the same payload but another id or
    // time would fail.
    EXPECT_EQ(*queue->findByEntity(u"task"_s, id(4)), alreadyQueued);
    EXPECT_FALSE(queue->findByEntity(u"task"_s, id(6)));
    // Three from the reconcile plus the one queued before the stop.
    EXPECT_EQ(queue->all().size(), 4);

    EXPECT_EQ(observer->reconcileExistingRecords(), 0);
}

TEST_F(LocalSyncObserverTest, Reconcile_RefreshesAQueuedChangeThatNoLongerHoldsTheRecord)
{
    // All three end up queued as creates. Then 1 is edited and 3 is deleted while nobody watches,
    // and 2 is left alone as the control.
    for (const int n : {1, 2, 3})
        database->put(tasks(), id(n), ValueMap{{u"title"_s, u"b"_s}});
    deliverEvents();
    const SyncOperation second = *queue->findByEntity(u"task"_s, id(2));
    observer->stop();
    database->put(tasks(), id(1), ValueMap{{u"title"_s, u"c"_s}});
    database->deleteKey(tasks(), id(3));
    deliverEvents();

    observer->start();
    EXPECT_EQ(observer->reconcileExistingRecords(), 2);
    const SyncOperation edited = *queue->findByEntity(u"task"_s, id(1));
    // The server has not seen the record, so the refreshed operation stays a create instead of
    // becoming an update.
    EXPECT_EQ(edited.type, SyncOperationType::create);
    EXPECT_EQ(edited.payload, (ValueMap{{u"title"_s, u"c"_s}}));
    EXPECT_EQ(*queue->findByEntity(u"task"_s, id(2)), second);
    // The deletion of a record that was never confirmed is queued as a delete, not dropped
    // together with its create.
    EXPECT_EQ(queue->findByEntity(u"task"_s, id(3))->type, SyncOperationType::delete_);
    EXPECT_TRUE(metadata->get(u"task"_s, id(3))->isDeleted);
    EXPECT_EQ(queue->all().size(), 3);
    EXPECT_EQ(observer->reconcileExistingRecords(), 0);
}

TEST_F(LocalSyncObserverTest, ReconcileInSteps_QueuesWhatTheWholeReconcileWouldAndStopsWithTheObserver)
{
    observer->stop();
    for (const int n : {1, 2, 3, 4, 5})
        database->put(tasks(), id(n), ValueMap{{u"title"_s, u"offline"_s}});
    deliverEvents();
    observer->start();

    // A stop between two steps ends the reconcile where it stands.
    QTimer::singleShot(0, [this] { observer->stop(); });
    // With two records to a step, the first step queues 2 and then yields to the event loop, where
    // the timer stops the observer. The other three stay unqueued until the next start.
    EXPECT_EQ(testing::waitFor(observer->reconcileExistingRecordsInSteps(2)), 2);
    EXPECT_EQ(queue->all().size(), 2);

    observer->start();
    signals = 0;
    // A record written while the steps run is queued once, by the watch.
    QTimer::singleShot(0, [this] {
        database->put(tasks(), id(6), ValueMap{{u"title"_s, u"meanwhile"_s}});
        deliverEvents();
    });
    // The result counts just the 3 records left over from before. Record 6 is queued by its own
    // event, so the steps find it already carried.
    EXPECT_EQ(testing::waitFor(observer->reconcileExistingRecordsInSteps(1)), 3);
    // A lower bound, because the watch and the steps both signal and their number isn't fixed
    // here.
    EXPECT_GE(signals, 1);
    for (const int n : {1, 2, 3, 4, 5, 6})
        EXPECT_EQ(queue->findByEntity(u"task"_s, id(n))->type, SyncOperationType::create) << n;
    EXPECT_EQ(queue->all().size(), 6);
    EXPECT_EQ(observer->reconcileExistingRecords(), 0);
}

TEST_F(LocalSyncObserverTest, ACaptureRunTwice_LeavesTheQueueAndTheMetadataAsTheyWere)
{
    struct Case {
        const char *name;
        // Run against a settled queue; whatever it does must leave no trace in either box.
        std::function<void()> again;
    };
    const QList<Case> cases = {
        {"the next start's reconcile",
         [this] {
             // A fresh engine over the same store, as a start has.
             const auto freshQueue = std::make_shared<VorrelSyncQueue>(database, clock, uuids);
             const auto freshMetadata = std::make_shared<VorrelSyncMetadataStore>(database);
             // Shares the database with the fixture's observer but has its own queue and metadata
             // objects, so what it knows comes from the store.
             LocalSyncObserver fresh(guard, database, freshMetadata, freshQueue, registry, uuids, clock);
             fresh.start();
             EXPECT_EQ(testing::waitFor(fresh.reconcileExistingRecordsInSteps(3)), 0);
             fresh.dispose();
         }},
        {"every record written again as it is",
         [this] {
             // Puts back the content each record already has, so events are raised although
             // nothing has changed.
             for (const Value &key : database->keys(tasks()))
                 database->put(tasks(), key, *database->get(tasks(), key));
             database->deleteKey(tasks(), id(99)); // deleted and queued as deleted
             deliverEvents();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Stopped before clearing, or the clears would be captured as deletions and queued.
        observer->stop();
        database->clear(tasks());
        database->clear(QString::fromUtf16(VorrelSyncQueue::boxName));
        database->clear(QString::fromUtf16(VorrelSyncMetadataStore::boxName));
        for (int n = 1; n <= 12; ++n)
            database->put(tasks(), id(n), ValueMap{{u"title"_s, u"offline %1"_s.arg(n)}, {u"n"_s, n}});
        observer->start();
        // The 12 records were written while stopped, so the reconcile has to find them all.
        EXPECT_EQ(observer->reconcileExistingRecords(), 12);
        // Captured by the watch: a record confirmed by the server, one rewritten, one deleted.
        const ValueMap confirmed{{u"title"_s, u"synced"_s}};
        database->put(tasks(), id(20), confirmed);
        deliverEvents();
        queue->remove(queue->findByEntity(u"task"_s, id(20))->id);
        // Marks record 20 as confirmed with its present content, so it must not be queued again
        // although it has no operation.
        metadata->save({.entityType = u"task"_s,
                        .entityId = id(20),
                        .remoteVersion = 2,
                        .updatedAt = clock->utcNow(),
                        .lastSyncedHash = syncRecordHash(SyncPayloadSanitizer::sanitizeMap(confirmed)),
                        .isDirty = false});
        database->put(tasks(), id(1), ValueMap{{u"title"_s, u"edited"_s}, {u"n"_s, 1}});
        database->put(tasks(), id(99), ValueMap{{u"title"_s, u"gone"_s}});
        database->deleteKey(tasks(), id(99));
        deliverEvents();
        const SyncBoxes before = syncBoxes();
        const QList<SyncOperation> queued = queue->all();
        // The 12 creates plus the delete of record 99. Record 20 was taken out, and the edit of
        // record 1 merged into its create.
        ASSERT_EQ(queued.size(), 13);
        signals = 0;

        c.again();
        // Sizes are compared too, so a repeated write that adds bytes to a file fails even if the
        // entries look the same.
        EXPECT_EQ(syncBoxes(), before);
        EXPECT_EQ(queue->all(), queued);
        EXPECT_EQ(signals, 0);
        // Still 2 after the repeat: a capture of unchanged content must not raise the local
        // version.
        EXPECT_EQ(metadata->get(u"task"_s, id(1))->localVersion, 2);
    }
}

TEST_F(LocalSyncObserverTest, TwoUpdatesOfOneRecord_QueueOneOperationWithTheLastContent)
{
    // Record 2 is known to the server and record 1 is not, so the same two writes must end as an
    // update and as a create. The stored hash is plain text that fits neither written content.
    metadata->save({.entityType = u"task"_s,
                    .entityId = id(2),
                    .remoteVersion = 4,
                    .updatedAt = clock->utcNow(),
                    .lastSyncedHash = u"confirmed"_s,
                    .isDirty = false});
    for (const int n : {1, 2}) {
        database->put(tasks(), id(n), ValueMap{{u"title"_s, u"first"_s}});
        database->put(tasks(), id(n), ValueMap{{u"title"_s, u"second"_s}});
    }
    deliverEvents();

    const QList<SyncOperation> all = queue->all();
    ASSERT_EQ(all.size(), 2);
    const SyncOperation created = *queue->findByEntity(u"task"_s, id(1));
    EXPECT_EQ(created.type, SyncOperationType::create);
    EXPECT_EQ(created.payload, (ValueMap{{u"title"_s, u"second"_s}}));
    const SyncOperation updated = *queue->findByEntity(u"task"_s, id(2));
    EXPECT_EQ(updated.type, SyncOperationType::update);
    EXPECT_EQ(updated.baseVersion, 4);
    EXPECT_EQ(updated.payload, (ValueMap{{u"title"_s, u"second"_s}}));
    // The saved metadata left the local version at its default, and the two captured writes bring
    // it to 3.
    EXPECT_EQ(metadata->get(u"task"_s, id(2))->localVersion, 3);
}

TEST_F(LocalSyncObserverTest, AFieldDroppedFromAQueuedRecord_IsRefreshedOnceThenFoundCarried)
{
    // The second write lacks completedAt, but merging leaves it in the queued payload, so queue
    // and record disagree until a reconcile.
    database->put(tasks(), id(1), ValueMap{{u"title"_s, u"a"_s}, {u"completedAt"_s, u"2024-03-20T09:00:00.000Z"_s}});
    database->put(tasks(), id(1), ValueMap{{u"title"_s, u"a"_s}});
    deliverEvents();
    // The merge keeps the field the record no longer has.
    EXPECT_TRUE(queue->findByEntity(u"task"_s, id(1))->payload.contains(u"completedAt"_s));

    EXPECT_EQ(observer->reconcileExistingRecords(), 1);
    const SyncOperation refreshed = *queue->findByEntity(u"task"_s, id(1));
    // The reconcile replaces the payload with the record as it stands instead of merging once
    // more, which is how the dropped field finally goes.
    EXPECT_EQ(refreshed.payload, (ValueMap{{u"title"_s, u"a"_s}}));
    EXPECT_EQ(refreshed.type, SyncOperationType::create);
    EXPECT_EQ(queue->all().size(), 1);
    const SyncBoxes after = syncBoxes();
    EXPECT_EQ(observer->reconcileExistingRecords(), 0);
    // Once the payload equals the record, another reconcile writes nothing, not even the same
    // entry again.
    EXPECT_EQ(syncBoxes(), after);
}

// ---- a store that refuses writes ------------------------------------------------------------

// Starts after a settled one, each with what happened in between: the reconcile looks at
// a box only when its file may hold a change nobody captured, and then finds that change.
TEST_F(LocalSyncObserverTest, ReconcileMarks_SkipOnlyTheBoxesNothingUncapturedCanHaveChanged)
{
    const QString marksFile = SyncReconcileMarks(database).path();
    // The cases below delete and damage this file, which would do nothing with an empty path.
    ASSERT_FALSE(marksFile.isEmpty());
    // The reconcile of a start, then its marks written once the events so far are handled.
    const auto settle = [this] {
        const int queued = testing::waitFor(observer->reconcileExistingRecordsInSteps());
        // The marks are written after the pending events have been handled, so events must be
        // delivered before the observer is stopped.
        deliverEvents();
        return queued;
    };
    struct Case {
        const char *name;
        std::function<void()> between; // from the settled start on; ends stopped
        int queued;                    // by the next start's reconcile
        // Separate from the count: a box may have to be read although nothing in it needs queuing.
        bool looks;                    // whether it reads any record
    };
    // The rule across the rows is that doubt leads to reading. A compaction changes the file but
    // no record, so the box is read and 0 are queued. A captured write without a new mark is also
    // read, and with a new mark it is skipped. A mark requested before a write must not cover that
    // write. Cleared metadata or a marks file with extra bytes ends the skipping too.
    const QList<Case> cases = {
        {"nothing", [this] { observer->stop(); }, 0, false},
        {"a put while stopped",
         [this] {
             observer->stop();
             database->put(tasks(), id(4), ValueMap{{u"title"_s, u"offline"_s}});
         },
         1, true},
        {"a delete while stopped",
         [this] {
             observer->stop();
             database->deleteKey(tasks(), id(2));
         },
         1, true},
        {"a clear while stopped",
         [this] {
             observer->stop();
             database->clear(tasks());
         },
         3, true},
        {"a compaction while stopped",
         [this] {
             observer->stop();
             database->box(tasks())->compact();
         },
         0, true},
        {"a write in the same start, its event never delivered",
         [this] {
             database->put(tasks(), id(1), ValueMap{{u"title"_s, u"unseen"_s}});
             // The record is in the file, but its event was never handled, so the reconcile alone
             // can find it.
             observer->stop();
         },
         1, true},
        {"a write captured, then killed before the box is marked again",
         [this] {
             database->put(tasks(), id(1), ValueMap{{u"title"_s, u"seen"_s}});
             deliverEvents();
             observer->stop();
         },
         0, true},
        {"a write captured and the box marked again",
         [this] {
             database->put(tasks(), id(1), ValueMap{{u"title"_s, u"seen"_s}});
             deliverEvents();
             observer->markCapturedBoxes();
             deliverEvents();
             observer->stop();
         },
         0, false},
        {"a box marked after a write it had not seen",
         [this] {
             observer->markCapturedBoxes();
             database->put(tasks(), id(1), ValueMap{{u"title"_s, u"late"_s}});
             deliverEvents();
             observer->stop();
         },
         0, true},
        {"the metadata cleared",
         [this] {
             observer->stop();
             database->clear(QString::fromUtf16(VorrelSyncMetadataStore::boxName));
         },
         0, true},
        {"the marks file damaged",
         [&] {
             observer->stop();
             QFile file(marksFile);
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("tail");
         },
         0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        observer->stop();
        // Together with clearing the boxes while stopped, this keeps marks and records of one case
        // out of the next.
        QFile::remove(marksFile);
        for (const QString &box : {tasks(), QString::fromUtf16(VorrelSyncQueue::boxName),
                                   QString::fromUtf16(VorrelSyncMetadataStore::boxName)})
            database->clear(box);
        observer->start();
        for (const int n : {1, 2, 3})
            database->put(tasks(), id(n), ValueMap{{u"title"_s, u"first"_s}});
        // Makes record 1 a merged operation, so the settled state isn't limited to plain first
        // writes.
        database->put(tasks(), id(1), ValueMap{{u"title"_s, u"second"_s}});
        deliverEvents();
        settle();
        observer->stop();
        observer->start();
        // Settled: the next start reads no record at all.
        EXPECT_EQ(settle(), 0);
        // Zero lookups prove that the boxes were skipped, not merely read with nothing found.
        EXPECT_EQ(observer->lastReconcileLookups(), 0);

        c.between();
        const QList<SyncOperation> before = queue->all();
        observer->start();
        EXPECT_EQ(settle(), c.queued);
        // The number of lookups isn't pinned, just whether there were any.
        EXPECT_EQ(observer->lastReconcileLookups() > 0, c.looks);
        // Nothing is left that a reconcile of every record would still find.
        EXPECT_EQ(observer->reconcileExistingRecords(), 0);
        // With nothing to queue, the operations must also be the very same ones, not replaced by
        // equal changes.
        if (c.queued == 0)
            EXPECT_EQ(queue->all(), before);
        // And the start after that reads nothing again.
        observer->stop();
        // The case's own start must have written marks again; otherwise this one would still read
        // records.
        observer->start();
        EXPECT_EQ(settle(), 0);
        EXPECT_EQ(observer->lastReconcileLookups(), 0);
    }
}

class LocalSyncObserverFileFaultTest : public LocalSyncObserverTest {
protected:
    using Fault = FailingFileLayer::Fault;

    void SetUp() override
    {
        // Set before the base SetUp runs, because the store is opened there and has to get the
        // failing file layer from the beginning.
        config.initializeEngine = [this](const QString &folder) {
            vorrel->init(dir.filePath(folder), boxstore::BackendManager::select(files));
        };
        LocalSyncObserverTest::SetUp();
    }

    // Writes a record of its own and waits until it is queued: every change before it has been
    // handled then.
    void captureMarker(int n)
    {
        database->put(tasks(), id(n), ValueMap{{u"title"_s, u"marker"_s}});
        // Waits by pumping events instead of delivering them once. On a timeout the assertion
        // leaves this helper only, and the test goes on.
        ASSERT_TRUE(pumpUntil([&] { return queue->findByEntity(u"task"_s, id(n)).has_value(); }));
    }

    // Created with the fixture, so it exists when the engine callback uses it, and tests switch
    // faults on and off through the same object.
    std::shared_ptr<FailingFileLayer> files = std::make_shared<FailingFileLayer>();
};

TEST_F(LocalSyncObserverFileFaultTest, ARefusedRecordWrite_QueuesNothing)
{
    database->put(tasks(), id(1), ValueMap{{u"title"_s, u"v1"_s}});
    // Makes sure version v1 is queued before the first fault is set.
    captureMarker(90);
    for (const Fault fault : {Fault::noSpace, Fault::noPermission}) {
        // Refuses writes to the task box alone, so queue and metadata could still be written and
        // an operation for a failed write would show.
        files->refuse(fault, tasks());
        EXPECT_THROW(database->put(tasks(), id(1), ValueMap{{u"title"_s, u"v2"_s}}), AppDatabaseException);
        EXPECT_THROW(database->put(tasks(), id(2), ValueMap{{u"title"_s, u"new"_s}}), AppDatabaseException);
        EXPECT_THROW(database->deleteKey(tasks(), id(1)), AppDatabaseException);
        files->allow();
    }
    // The checks below are mostly about things that must not be there, and they mean nothing until
    // the events of the loop have been handled.
    captureMarker(91);
    const std::optional<SyncOperation> first = queue->findByEntity(u"task"_s, id(1));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type, SyncOperationType::create);
    EXPECT_EQ(first->payload.value(u"title"_s), Value(u"v1"_s));
    // Six refused calls, and the version still counts the single write that succeeded.
    EXPECT_EQ(metadata->get(u"task"_s, id(1))->localVersion, 1);
    EXPECT_FALSE(queue->findByEntity(u"task"_s, id(2)));
    EXPECT_FALSE(metadata->get(u"task"_s, id(2)));
    // A refused record write changed nothing, so it leaves nothing to capture later. That differs
    // from a refused queue or metadata write, tested next.
    EXPECT_EQ(observer->uncapturedCount(), 0);
}

TEST_F(LocalSyncObserverFileFaultTest, ARefusedQueueOrMetadataWrite_IsCapturedAgainFromTheRecord)
{
    struct Case {
        const char *name;
        QString refusedBox;
        Fault fault;
        bool deletion;       // the change deletes a confirmed record
        bool retriedByAPass; // else by the next change that is captured
    };
    const QString queueBox = QString::fromUtf16(VorrelSyncQueue::boxName);
    const QString metadataBox = QString::fromUtf16(VorrelSyncMetadataStore::boxName);
    // Both boxes and both faults occur, and both ways of retrying: an explicit pass or the next
    // change that gets through. The deletion has its own row because the record is gone by then
    // and can't be read back.
    const Case cases[] = {
        {"queue full, next change", queueBox, Fault::noSpace, false, false},
        {"queue not writable, a pass", queueBox, Fault::noPermission, false, true},
        {"metadata full, a pass", metadataBox, Fault::noSpace, false, true},
        {"metadata not writable, next change", metadataBox, Fault::noPermission, false, false},
        {"deletion, queue full, a pass", queueBox, Fault::noSpace, true, true},
    };
    // Gives each case its own keys: 10 + n for the record, 50 + n and 70 + n for markers.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = id(10 + n);
        if (c.deletion) {
            metadata->save({.entityType = u"task"_s,
                            .entityId = key,
                            .localVersion = 2,
                            .remoteVersion = 5,
                            .updatedAt = DateTime::utc(2024, 3, 1),
                            .isDirty = false});
            // The record is to exist without being queued, like one that came from the server, so
            // that the deletion is the first change to capture.
            guard->suppressNext(u"task"_s, key, Value(ValueMap{{u"title"_s, u"pulled"_s}}));
            database->put(tasks(), key, ValueMap{{u"title"_s, u"pulled"_s}});
            // The guarded event must be handled before the fault is set; after the marker is
            // queued, it has been.
            captureMarker(50 + n);
        }
        syncLog.clear();
        files->refuse(c.fault, c.refusedBox);
        if (c.deletion)
            database->deleteKey(tasks(), key);
        else
            database->put(tasks(), key, ValueMap{{u"title"_s, u"offline"_s}});
        // The record write itself succeeds because the fault hits another box. Just its capture
        // fails, and the observer remembers the key.
        ASSERT_TRUE(pumpUntil([&] { return observer->uncapturedCount() == 1; }));
        ASSERT_FALSE(syncLog.isEmpty());
        EXPECT_THAT(syncLog.last().toStdString(), HasSubstr(key.toStdString()));

        files->allow();
        if (c.retriedByAPass)
            EXPECT_EQ(observer->retryUncaptured(), 1);
        else
            captureMarker(70 + n);
        EXPECT_EQ(observer->uncapturedCount(), 0);
        const std::optional<SyncOperation> op = queue->findByEntity(u"task"_s, key);
        ASSERT_TRUE(op);
        const SyncMetadata meta = *metadata->get(u"task"_s, key);
        EXPECT_TRUE(meta.isDirty);
        if (c.deletion) {
            EXPECT_EQ(op->type, SyncOperationType::delete_);
            // The base version survives the failed attempt, so the delete still refers to the
            // version the server confirmed.
            EXPECT_EQ(op->baseVersion, 5);
            EXPECT_TRUE(meta.isDeleted);
        } else {
            EXPECT_EQ(op->type, SyncOperationType::create);
            EXPECT_EQ(op->payload.value(u"title"_s), Value(u"offline"_s));
            // The failed capture and its retry count as one change, so the version is 1 and not 2.
            EXPECT_EQ(meta.localVersion, 1);
        }
        ++n;
    }
}

} // namespace
} // namespace vevuvi::testing
