/*
 * Calls the pull service directly, without the manager, and checks whether a change from the feed
 * is applied, ignored or kept as a conflict. Remote records are written through the fake server's
 * routes and local ones through the database; local writes reach the queue when deliverEvents()
 * hands them to the running observer. After pullAll() the tests compare the box, cursor, queue,
 * metadata and conflicts, which have to agree with one another. What the pull itself writes must
 * not come back as a queued user change.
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

const QString user = u"user-1"_s;
const QString fitnessBox = u"vevuvi_fitness_settings"_s;
const QString fitnessId = QString::fromUtf16(SyncRecordIds::fitnessSettings);

ValueMap page(ValueList changes, qint64 nextCursor, bool hasMore)
{
    ValueMap body{{u"changes"_s, changes}, {u"snapshotRevision"_s, 50}, {u"nextCursor"_s, nextCursor}};
    // Left out when false, so the reader has to take a missing field as the last page.
    if (hasMore)
        body.insert(u"hasMore"_s, true);
    return body;
}

ValueMap change(const QString &recordId, qint64 revision)
{
    return {{u"entityType"_s, u"task"_s},
            {u"recordId"_s, recordId},
            {u"version"_s, 1},
            {u"revision"_s, revision},
            {u"schemaVersion"_s, 1},
            {u"payload"_s, ValueMap{{u"n"_s, revision}}},
            {u"updatedAt"_s, u"2024-03-20T09:00:00.000Z"_s}};
}

class SyncPullTest : public SyncFixture {
protected:
    void SetUp() override
    {
        SyncFixture::SetUp();
        signIn(user);
        // The observer has to run before a test writes anything, as it is what turns database
        // writes into queued operations.
        observer->start();
    }

    // A failed pull comes out of wait() as an exception, which the failure tests catch.
    SyncPullSummary pullAll() { return wait(pull->pullAll()); }

    QList<qint64> limitsAsked() const
    {
        QList<qint64> limits;
        for (const FakeServerRequest &request : server.requestsTo("GET", QString::fromUtf16(FakeSyncRoutes::pullPath)))
            limits.append(request.queryValue(u"limit"_s)->toLongLong());
        return limits;
    }

    // A record the server confirmed at `version`, then changed by the user (queued on it).
    SyncOperation editedOn(const QString &box, const QString &type, const QString &key, qint64 version)
    {
        // The first write queues an operation that is then removed, as if the server had confirmed
        // it. The metadata has to be saved before the second write, because the new operation
        // takes its base version from there. Events are delivered after both writes, or the
        // lookups would find no operation to dereference.
        database->put(box, key, ValueMap{{u"title"_s, u"confirmed"_s}});
        deliverEvents();
        queue->remove(queue->findByEntity(type, key)->id);
        metadata->save({.entityType = type,
                        .entityId = key,
                        .remoteVersion = version,
                        .updatedAt = clock->utcNow(),
                        .isDirty = false});
        database->put(box, key, ValueMap{{u"title"_s, u"local"_s}});
        deliverEvents();
        return *queue->findByEntity(type, key);
    }

    void serverAtVersion(const QString &type, const QString &key, qint64 version)
    {
        // The server raises a record's version by one with each write, so a new record ends at
        // `version`, and the payload's `v` shows which write it came from. For 4, the last payload
        // holds v = 4.
        for (qint64 v = 1; v <= version; ++v)
            routes.writeAsOtherDevice(user, type, key, {{u"title"_s, u"remote"_s}, {u"v"_s, v}});
    }
};

TEST_F(SyncPullTest, WithoutAnAccount_PullsNothing)
{
    // An id of spaces counts as no account, and the pull ends before sending a request.
    pull->setAccount(u"   "_s);
    EXPECT_EQ(pullAll(), SyncPullSummary{});
    EXPECT_TRUE(server.log().isEmpty());
}

TEST_F(SyncPullTest, PagesOfAtMostOneHundredOrTheServersLimit_AndTheCursorAtTheLastRevision)
{
    for (int i = 0; i < 250; ++i)
        routes.writeAsOtherDevice(user, u"task"_s, id(i + 1), {{u"n"_s, i}});

    const SyncPullSummary summary = pullAll();
    EXPECT_EQ(summary, (SyncPullSummary{.received = 250, .applied = 250, .snapshotRevision = 250}));
    // The 250 changes come as 100, 100 and 50. The limit asked for stays at 100 on the last page,
    // since the client cannot know how many are left.
    EXPECT_EQ(limitsAsked(), (QList<qint64>{100, 100, 100}));
    EXPECT_EQ(cursors->read(user), (SyncCursorState{user, 250, 250}));
    EXPECT_EQ(database->get(tasks(), id(250)), Value(ValueMap{{u"n"_s, 249}}));

    // The observer hears of the pulled writes here. Checking the queue before this call would
    // prove nothing.
    deliverEvents();
    EXPECT_TRUE(queue->all().isEmpty()); // the pull's own writes are not queued
    EXPECT_EQ(guard->pendingCount(), 0);
    EXPECT_EQ(observer->reconcileExistingRecords(), 0); // applied records carry their hash

    server.clearLog();
    routes.setMaxPullLimit(20);
    // Puts the cursor back to the start, so that the next pull has changes to ask for under the
    // smaller limit.
    cursors->save({.userId = user, .cursor = 0});
    pullAll();
    EXPECT_EQ(limitsAsked().first(), 20);

    // With a limit of zero no page could bring the cursor forward, so it is refused as a malformed
    // answer.
    routes.setMaxPullLimit(0);
    EXPECT_THROW(pullAll(), FormatError);
}

TEST_F(SyncPullTest, AFeedResetBelowTheCursor_SavesCursorZeroFirstAndReadsAgain)
{
    serverAtVersion(u"task"_s, id(1), 1);
    cursors->save({.userId = user, .cursor = 900, .snapshotRevision = 900});
    // The server's revision is 1 and the cursor 900, so the feed must have started anew. The read
    // that follows fails, yet cursor 0 is already stored, so the next pull starts from the
    // beginning even after a restart in between.
    routes.queueFaults(Route::pull, {Fault::withStatus(503)});
    EXPECT_THROW(pullAll(), NetworkException);
    EXPECT_EQ(cursors->read(user), (SyncCursorState{user, 0, 0}));

    EXPECT_EQ(pullAll().applied, 1);
    EXPECT_EQ(cursors->read(user).cursor, 1);
}

TEST_F(SyncPullTest, UnsafeCursorsAndEmptyMorePages_FailAsTabled)
{
    struct Case {
        const char *name;
        ValueMap body;
        QString message;
        qint64 cursorAfter;
    };
    // A cursor of 3 after 5 goes backward, and 5 after 5 with more to come would ask for the same
    // page forever; both are refused before being saved, so 5 stays. In the last case 8 is a valid
    // step and is saved, and the failure then comes from the missing changes.
    const QList<Case> cases = {
        {"backward cursor", page({change(id(1), 4)}, 3, false), u"Sync server cursor did not advance safely."_s, 5},
        {"more without advancing", page({change(id(1), 4)}, 5, true), u"Sync server cursor did not advance safely."_s,
         5},
        {"more without changes", page({}, 8, true), u"Sync server reported more data without advancing changes."_s, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cursors->save({.userId = user, .cursor = 5});
        serverAtVersion(u"task"_s, id(9), 6); // the server's revision stays above the cursor
        routes.queueFaults(Route::pull, {Fault::rawJson(c.body)});
        try {
            pullAll();
            ADD_FAILURE() << "no failure";
        } catch (const FormatError &error) {
            EXPECT_EQ(error.message(), c.message);
        }
        // Task 1 is in the first two bodies, so its absence shows that the cursor is checked
        // before the changes are applied.
        EXPECT_FALSE(database->containsKey(tasks(), id(1)));
        EXPECT_EQ(cursors->read(user).cursor, c.cursorAfter);
    }
}

TEST_F(SyncPullTest, ABodyCutOffMidPage_AppliesNoneOfItAndKeepsTheCursor)
{
    for (int i = 0; i < 5; ++i)
        routes.writeAsOtherDevice(user, u"task"_s, id(i + 1), {{u"n"_s, i}});
    cursors->save({.userId = user, .cursor = 0});
    routes.queueFaults(Route::pull, {Fault::cutOff(300)});
    EXPECT_THROW(pullAll(), NetworkException);
    // Not even the changes that arrived whole before the cut are written, so the box and the
    // cursor still match.
    EXPECT_TRUE(database->keys(tasks()).isEmpty());
    EXPECT_EQ(cursors->read(user).cursor, 0);
}

TEST_F(SyncPullTest, AQueuedChangeOnAnOlderVersion_IsAConflictForManualTypesAndLosesForRemoteWins)
{
    const SyncOperation task = editedOn(tasks(), u"task"_s, id(1), 3);
    serverAtVersion(u"task"_s, id(1), 4);
    const SyncOperation setting = editedOn(fitnessBox, u"fitness_setting"_s, fitnessId, 3);
    serverAtVersion(u"fitness_setting"_s, fitnessId, 4);
    // An older conflict of the record that the server is about to win. It has to disappear when
    // the remote record is applied, which is why one conflict, the task's, is left below.
    conflicts->save(
        {.id = u"old"_s, .entityType = u"fitness_setting"_s, .entityId = fitnessId, .createdAt = clock->utcNow()});

    const SyncPullSummary summary = pullAll();
    EXPECT_EQ(summary.received, 2);
    EXPECT_EQ(summary.conflicts, 1);
    EXPECT_EQ(summary.applied, 1);

    // "task": a conflict, the local record and metadata kept, the operation failed.
    EXPECT_EQ(database->get(tasks(), id(1)), Value(ValueMap{{u"title"_s, u"local"_s}}));
    const QList<StoredSyncConflict> stored = conflicts->all();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].entityType, u"task"_s);
    EXPECT_EQ(stored[0].serverVersion, 4);
    EXPECT_EQ(stored[0].localPayload, task.payload);
    EXPECT_EQ(stored[0].remotePayload, (ValueMap{{u"title"_s, u"remote"_s}, {u"v"_s, 4}}));
    EXPECT_PERSIAN_EQ(*stored[0].message,
                      u"تغییر محلی و تغییر سرور همزمان ایجاد شده‌اند."_s);
    // The operation stays in the queue as failed, so the user's change survives until the conflict
    // is reviewed.
    const SyncOperation failed = *queue->getById(task.id);
    EXPECT_EQ(failed.state, SyncOperationState::failed);
    EXPECT_EQ(failed.lastError, u"Synchronization conflict requires review."_s);
    EXPECT_TRUE(metadata->get(u"task"_s, id(1))->isDirty);
    // The version stays at 3, the one the local change was made on. Moving it to 4 would make the
    // change look as if it had taken the server's into account.
    EXPECT_EQ(metadata->get(u"task"_s, id(1))->remoteVersion, 3);

    // "fitness_setting": the server's record replaces the local one, the change is dropped.
    EXPECT_EQ(database->get(fitnessBox, fitnessId), Value(ValueMap{{u"title"_s, u"remote"_s}, {u"v"_s, 4}}));
    EXPECT_FALSE(queue->getById(setting.id));
    const SyncMetadata meta = *metadata->get(u"fitness_setting"_s, fitnessId);
    EXPECT_EQ(meta.remoteVersion, 4);
    EXPECT_FALSE(meta.isDirty);
    // Overwriting the local setting raises a database event as well; it must not queue the
    // server's own content for a push.
    deliverEvents();
    EXPECT_FALSE(queue->findByEntity(u"fitness_setting"_s, fitnessId));
}

TEST_F(SyncPullTest, AQueuedChangeOnTheSameVersion_KeepsTheLocalRecordMetadataAndOperation)
{
    // The change was made on version 4 and the server still has version 4, so the remote record is
    // nothing new and must not overwrite the edit.
    const SyncOperation task = editedOn(tasks(), u"task"_s, id(1), 4);
    serverAtVersion(u"task"_s, id(1), 4);
    const SyncMetadata before = *metadata->get(u"task"_s, id(1));

    const SyncPullSummary summary = pullAll();
    EXPECT_EQ(summary.received, 1);
    // Received but neither applied nor in conflict: the change is passed over, and the queued
    // operation will carry the edit to the server.
    EXPECT_EQ(summary.applied, 0);
    EXPECT_EQ(database->get(tasks(), id(1)), Value(ValueMap{{u"title"_s, u"local"_s}}));
    EXPECT_EQ(*metadata->get(u"task"_s, id(1)), before);
    EXPECT_EQ(*queue->getById(task.id), task);
    EXPECT_TRUE(conflicts->all().isEmpty());
}

TEST_F(SyncPullTest, ARemoteDelete_RemovesTheRecordAndLeavesMetadataDeletedAndClean)
{
    database->put(tasks(), id(1), ValueMap{{u"title"_s, u"a"_s}});
    deliverEvents();
    queue->remove(queue->findByEntity(u"task"_s, id(1))->id);
    routes.writeAsOtherDevice(user, u"task"_s, id(1), {{u"title"_s, u"a"_s}});
    routes.deleteAsOtherDevice(user, u"task"_s, id(1));
    routes.deleteAsOtherDevice(user, u"task"_s, id(2)); // never here: nothing to delete, nothing left behind

    // Two records, two changes: the feed gives the latest state of a record, so task 1 arrives as
    // its deletion and not as a write followed by one.
    EXPECT_EQ(pullAll().applied, 2);
    EXPECT_FALSE(database->containsKey(tasks(), id(1)));
    const SyncMetadata meta = *metadata->get(u"task"_s, id(1));
    EXPECT_TRUE(meta.isDeleted);
    EXPECT_FALSE(meta.isDirty);
    // The write made version 1 and the deletion version 2.
    EXPECT_EQ(meta.remoteVersion, 2);
    deliverEvents();
    EXPECT_TRUE(queue->all().isEmpty());
    // Task 2 was not here, so its deletion raises no database event. An expectation left waiting
    // for one would swallow the user's first write of that task, which is tried next.
    EXPECT_EQ(guard->pendingCount(), 0);

    // The next user write of the record is queued.
    database->put(tasks(), id(2), ValueMap{{u"title"_s, u"mine"_s}});
    deliverEvents();
    EXPECT_TRUE(queue->findByEntity(u"task"_s, id(2)));
}

TEST_F(SyncPullTest, UnknownTypesAndUnacceptedIds_AreReceivedAndIgnored)
{
    routes.writeAsOtherDevice(user, u"medication"_s, id(1), {{u"a"_s, 1}});
    // This type takes the app's fixed ids and not a UUID, while a task takes a UUID and not free
    // text. The fourth record has an accepted id and is the one that is applied.
    routes.writeAsOtherDevice(user, u"account_preference"_s, id(2), {{u"a"_s, 1}});
    routes.writeAsOtherDevice(user, u"task"_s, u"not-a-uuid"_s, {{u"a"_s, 1}});
    routes.writeAsOtherDevice(user, u"account_preference"_s, QString::fromUtf16(SyncRecordIds::featureToggles),
                              {{u"a"_s, 1}});
    // Ignored records still count as received and do not stop the pull, so one unknown type cannot
    // block the changes behind it.
    EXPECT_EQ(pullAll(), (SyncPullSummary{.received = 4, .applied = 1, .snapshotRevision = 4}));
    EXPECT_FALSE(database->containsKey(u"vevuvi_preferences"_s, id(2)));
    EXPECT_TRUE(database->containsKey(u"vevuvi_preferences"_s, QString::fromUtf16(SyncRecordIds::featureToggles)));
}

TEST_F(SyncPullTest, TheBudgetsStableIds_AreAppliedAndQueued_NearMissesAreNot)
{
    // `accepted` holds for both directions: whether a pulled record is stored, and whether a local
    // write of the same id is queued.
    struct Case {
        QString type;
        QString box;
        QString id;
        bool accepted;
    };
    // The refused ids each miss by one detail: a month without its zero, a trailing letter, month
    // 13, a limit whose second part is neither a category id nor a UUID, an unknown account, and
    // valid ids under the wrong type.
    const QList<Case> cases{
        {u"monthly_budget"_s, u"vevuvi_monthly_budgets"_s, u"p-1403-07"_s, true},
        {u"monthly_budget"_s, u"vevuvi_monthly_budgets"_s, id(3), true},
        {u"category_budget_limit"_s, u"vevuvi_category_budget_limits"_s, u"p-1403-07::budget_category_expense_food"_s,
         true},
        {u"category_budget_limit"_s, u"vevuvi_category_budget_limits"_s, u"p-1403-07::"_s + id(4), true},
        {u"budget_account"_s, u"vevuvi_budget_accounts"_s, u"budget_account_main"_s, true},
        {u"budget_category"_s, u"vevuvi_budget_categories"_s, u"budget_category_income_gift"_s, true},
        {u"monthly_budget"_s, u"vevuvi_monthly_budgets"_s, u"p-1403-7"_s, false},
        {u"monthly_budget"_s, u"vevuvi_monthly_budgets"_s, u"p-1403-07x"_s, false},
        {u"monthly_budget"_s, u"vevuvi_monthly_budgets"_s, u"p-1403-13"_s, false},
        {u"category_budget_limit"_s, u"vevuvi_category_budget_limits"_s, u"p-1403-07::food"_s, false},
        {u"budget_account"_s, u"vevuvi_budget_accounts"_s, u"budget_account_other"_s, false},
        {u"budget_category"_s, u"vevuvi_budget_categories"_s, u"budget_account_main"_s, false},
        {u"task"_s, tasks(), u"p-1403-07"_s, false},
    };
    for (const Case &c : cases)
        routes.writeAsOtherDevice(user, c.type, c.id, {{u"title"_s, u"remote"_s}});
    pullAll();
    for (const Case &c : cases)
        EXPECT_EQ(database->containsKey(c.box, c.id), c.accepted) << c.type.toStdString() << " " << c.id.toStdString();

    // The title differs from the pulled one, so for accepted ids this is a real change and not an
    // echo of the server's content.
    for (const Case &c : cases)
        database->put(c.box, c.id, ValueMap{{u"title"_s, u"mine"_s}});
    deliverEvents();
    for (const Case &c : cases)
        EXPECT_EQ(queue->findByEntity(c.type, c.id).has_value(), c.accepted)
            << c.type.toStdString() << " " << c.id.toStdString();
}

TEST_F(SyncPullTest, TheEchoOfTheOwnPushedChange_IsRecognisedAsNoConflict)
{
    // The push was applied but its answer lost: the pull meets the same content.
    database->put(tasks(), id(1), ValueMap{{u"title"_s, u"a"_s}});
    deliverEvents();
    routes.writeAsOtherDevice(user, u"task"_s, id(1), {{u"title"_s, u"a"_s}});
    // The queued operation has no confirmed version behind it, so versions alone would make this a
    // conflict. The equal content settles it: the change counts as applied, the operation is
    // dropped and version 1 is recorded.
    EXPECT_EQ(pullAll().applied, 1);
    EXPECT_TRUE(conflicts->all().isEmpty());
    EXPECT_TRUE(queue->all().isEmpty());
    EXPECT_EQ(metadata->get(u"task"_s, id(1))->remoteVersion, 1);

    // A later edit then rests on that version and is applied.
    database->put(tasks(), id(1), ValueMap{{u"title"_s, u"b"_s}});
    deliverEvents();
    // Without the version recorded from the echo, this edit would be sent with an outdated base.
    EXPECT_EQ(queue->findByEntity(u"task"_s, id(1))->baseVersion, 1);
    EXPECT_EQ(wait(worker->runAvailable()).succeeded, 1);
    EXPECT_EQ(routes.record(user, u"task"_s, id(1))->version, 2);
}

// What the user did to a record confirmed at version 1 that the queue does not fully hold.
enum class LocalState {
    untouched,
    // The queue is empty, so the box's content is the one sign that the user changed something.
    editedUncaptured,
    deletedUncaptured,
    // The queue holds an older edit than the box does, so the operation's payload cannot be taken
    // as the local content.
    queuedThenEditedUncaptured,
    queuedThenDeletedUncaptured
};

struct UnsyncedCase {
    const char *name;
    LocalState state;
};

class SyncPullUnsyncedTest : public SyncPullTest, public ::testing::WithParamInterface<UnsyncedCase> {
protected:
    // Writes that the observer never sees, as when the process ends before their events.
    template <typename F>
    void uncaptured(F write)
    {
        observer->stop();
        write();
        // The events have to be delivered while the observer is stopped. If it were started first,
        // it would receive them and queue the write after all.
        deliverEvents();
        observer->start();
    }
};

TEST_P(SyncPullUnsyncedTest, ARemoteChangeMeetsTheLocalContent_NotTheLastSyncedOne)
{
    const ValueMap confirmed{{u"title"_s, u"a"_s}};
    database->put(tasks(), id(1), confirmed);
    deliverEvents();
    // A real push confirms the record, so the metadata holds version 1 and the hash of "a" that
    // later content is compared with.
    EXPECT_EQ(wait(worker->runAvailable()).succeeded, 1);
    const LocalState state = GetParam().state;
    if (state == LocalState::queuedThenEditedUncaptured || state == LocalState::queuedThenDeletedUncaptured) {
        // This edit is queued normally; the uncaptured write below then makes the operation out of
        // date.
        database->put(tasks(), id(1), ValueMap{{u"title"_s, u"b"_s}});
        deliverEvents();
    }
    const bool deletes = state == LocalState::deletedUncaptured || state == LocalState::queuedThenDeletedUncaptured;
    if (state != LocalState::untouched) {
        uncaptured([&] {
            if (deletes)
                database->deleteKey(tasks(), id(1));
            else
                database->put(tasks(), id(1), ValueMap{{u"title"_s, u"c"_s}});
        });
    }
    // Makes version 2 on the server, while local changes still rest on version 1.
    routes.writeAsOtherDevice(user, u"task"_s, id(1), {{u"title"_s, u"theirs"_s}});

    const SyncPullSummary summary = pullAll();
    deliverEvents();
    if (state == LocalState::untouched) {
        EXPECT_EQ(summary.applied, 1);
        EXPECT_EQ(database->get(tasks(), id(1)), Value(ValueMap{{u"title"_s, u"theirs"_s}}));
        EXPECT_TRUE(queue->all().isEmpty());
        EXPECT_TRUE(conflicts->all().isEmpty());
        return;
    }
    // A pull that looked at the queue alone would overwrite the two cases in which nothing was
    // queued.
    EXPECT_EQ(summary.conflicts, 1);
    const QList<StoredSyncConflict> stored = conflicts->all();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].remotePayload, (ValueMap{{u"title"_s, u"theirs"_s}}));
    EXPECT_EQ(stored[0].serverVersion, 2);
    EXPECT_EQ(stored[0].localDeleted, deletes);
    if (deletes) {
        EXPECT_FALSE(database->containsKey(tasks(), id(1)));
    } else {
        // The conflict shows "c", what the user sees now, even where the queue still held "b".
        EXPECT_EQ(stored[0].localPayload, (ValueMap{{u"title"_s, u"c"_s}}));
        EXPECT_EQ(database->get(tasks(), id(1)), Value(ValueMap{{u"title"_s, u"c"_s}}));
    }
    const SyncOperation failed = *queue->findByEntity(u"task"_s, id(1));
    EXPECT_EQ(failed.state, SyncOperationState::failed);
    EXPECT_EQ(failed.baseVersion, 1);
    // One operation stands for the record in each case: made by the pull where none was queued,
    // and brought up to date where one was.
    EXPECT_EQ(queue->all().size(), 1);
    const SyncMetadata meta = *metadata->get(u"task"_s, id(1));
    EXPECT_TRUE(meta.isDirty);
    // The record stays dirty on version 1, so the server's version 2 is not taken as seen before
    // the conflict is settled.
    EXPECT_EQ(meta.remoteVersion, 1);
}

INSTANTIATE_TEST_SUITE_P(
    LocalStates, SyncPullUnsyncedTest,
    ::testing::Values(UnsyncedCase{"untouched", LocalState::untouched},
                      UnsyncedCase{"editedUncaptured", LocalState::editedUncaptured},
                      UnsyncedCase{"deletedUncaptured", LocalState::deletedUncaptured},
                      UnsyncedCase{"queuedThenEditedUncaptured", LocalState::queuedThenEditedUncaptured},
                      UnsyncedCase{"queuedThenDeletedUncaptured", LocalState::queuedThenDeletedUncaptured}),
    [](const ::testing::TestParamInfo<UnsyncedCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vevuvi::testing
