#include "sync_engine_fixture.h"

#include "boxstore/backend_manager.h"
#include "core/sync/sync_payload_sanitizer.h"
#include "support/power_cut_file_layer.h"

#include <QMap>

#include <gmock/gmock.h>

namespace vevuvi::testing {
namespace {

// The engine's store on a file layer that a test can cut the power of: every write since a
// file's last sync is lost, as after a power failure.
class SyncPowerCutTest : public SyncEngineFixture {
protected:
    using Tasks = QMap<int, QString>;

    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        config.initializeEngine = [this](const QString &folder) {
            vorrel->init(dir.filePath(folder), std::make_shared<boxstore::BackendManager>(files));
        };
        openEngine();
        states.append(Tasks());
    }

    // A user's write (an empty title deletes), once the engine has queued it.
    void userWrite(int n, const QString &title)
    {
        if (title.isEmpty())
            database->deleteKey(tasks(), id(n));
        else
            database->put(tasks(), id(n), ValueMap{{u"id"_s, id(n)}, {u"title"_s, title}});
        ASSERT_TRUE(pumpUntil([&] {
            const std::optional<SyncOperation> queued = engine.queue->findByEntity(u"task"_s, id(n));
            return queued && (title.isEmpty() ? queued->isDelete() : queued->payload.value(u"title"_s) == Value(title));
        }));
        noteState();
    }

    void noteState() { states.append(localTasks()); }

    Tasks localTasks() const
    {
        Tasks result;
        for (int n = 1; n <= 20; ++n) {
            if (const std::optional<ValueMap> task = localTask(n))
                result.insert(n, task->value(u"title"_s).toString());
        }
        return result;
    }

    // The power fails; the process starts again on what the disk kept.
    void cutPowerAndRestart()
    {
        files->cutPower();
        manager->dispose();
        progressLog.cancel();
        engine = {};
        manager.reset();
        isolation.reset();
        stack = {};
        restart();
        files->restoreWhatWasDurable(dir.path());
        openEngine();
    }

    std::shared_ptr<PowerCutFileLayer> files = std::make_shared<PowerCutFileLayer>();
    // The task box after each acknowledged write, in order.
    QList<Tasks> states;
};

TEST_F(SyncPowerCutTest, TheStoreComesBackAsAPrefixOfItsWrites_AndNothingIsMarkedSyncedThatIsNotOnDisk)
{
    ASSERT_TRUE(activate());
    // Passes only when the test asks for one.
    manager->setForeground(false);
    for (int n = 1; n <= 4; ++n)
        userWrite(n, u"task %1"_s.arg(n));
    ASSERT_EQ(runWithTime(manager->synchronize()).status, SyncStatus::succeeded);
    routes.writeAsOtherDevice(u"user-1"_s, u"task"_s, id(5), {{u"id"_s, id(5)}, {u"title"_s, u"from afar"_s}});
    userWrite(1, u"task 1, edited"_s);
    userWrite(3, QString());
    ASSERT_EQ(runWithTime(manager->synchronize()).status, SyncStatus::succeeded);
    ASSERT_EQ(engine.queue->pendingCount(), 0);
    noteState();
    const qsizetype synced = states.size() - 1;
    // Written and queued, never synced to disk.
    userWrite(6, u"task 6"_s);
    userWrite(2, u"task 2, edited"_s);
    userWrite(4, QString());

    cutPowerAndRestart();

    // The task box holds the state after some write, and at least what the passes synced.
    const Tasks onDisk = localTasks();
    const qsizetype at = states.lastIndexOf(onDisk);
    ASSERT_GE(at, 0) << "not a state the writes passed through";
    EXPECT_GE(at, synced);
    for (const SyncMetadata &meta : engine.metadata->all()) {
        if (meta.isDirty || meta.entityType != u"task"_s)
            continue;
        SCOPED_TRACE(meta.entityId.toStdString());
        const std::optional<ValueMap> local = database->get<ValueMap>(tasks(), meta.entityId);
        if (meta.isDeleted) {
            EXPECT_FALSE(local);
            continue;
        }
        ASSERT_TRUE(local);
        ASSERT_TRUE(meta.lastSyncedHash);
        EXPECT_EQ(syncRecordHash(SyncPayloadSanitizer::sanitizeMap(*local)), *meta.lastSyncedHash);
    }

    // The next pass leaves both sides the same.
    ASSERT_TRUE(activate());
    EXPECT_EQ(manager->progress().status, SyncStatus::succeeded);
    const Tasks after = localTasks();
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const std::optional<FakeSyncRoutes::Record> remote = routes.record(u"user-1"_s, u"task"_s, id(n));
        if (!after.contains(n)) {
            EXPECT_TRUE(!remote || remote->deleted);
            continue;
        }
        ASSERT_TRUE(remote);
        EXPECT_EQ(remote->payload->value(u"title"_s), Value(after.value(n)));
    }
    EXPECT_TRUE(engine.conflicts->all().isEmpty());
}

} // namespace
} // namespace vevuvi::testing
