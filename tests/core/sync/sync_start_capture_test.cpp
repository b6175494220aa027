// The capture of the records a start finds, over a real store that is closed and opened again
// between starts, with every write to the files counted.
#include "boxstore/backend_manager.h"
#include "boxstore/file_layer.h"
#include "core/sync/local_sync_observer.h"
#include "core/sync/sync_apply_guard.h"
#include "core/sync/sync_entity_registry.h"
#include "core/sync/sync_reconcile_marks.h"
#include "core/sync/vorrel_sync_metadata_store.h"
#include "core/sync/vorrel_sync_queue.h"
#include "support/event_pump.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMetaObject>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// The POSIX layer, counting the writes to each file by name.
class CountingFileLayer final : public boxstore::PosixFileLayer {
public:
    void write(const boxstore::FileHandle &file, const char *data, qint64 length, qint64 offset) override
    {
        ++_writes[file.path.section(u'/', -1)];
        PosixFileLayer::write(file, data, length, offset);
    }
    // Writes since the last reset to the files whose names contain `part`.
    int writesTo(const QString &part) const
    {
        int total = 0;
        for (auto it = _writes.cbegin(); it != _writes.cend(); ++it)
            total += it.key().contains(part) ? it.value() : 0;
        return total;
    }
    void reset() { _writes.clear(); }

private:
    QHash<QString, int> _writes;
};

const QString queueBox = QString::fromUtf16(VorrelSyncQueue::boxName);
const QString metadataBox = QString::fromUtf16(VorrelSyncMetadataStore::boxName);
const QString tasks = u"vevuvi_tasks"_s;

QString id(int n)
{
    return u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0'));
}

ValueMap task(int n, const QString &title = u"offline"_s)
{
    return ValueMap{{u"id"_s, id(n)}, {u"title"_s, u"%1 %2"_s.arg(title).arg(n)}, {u"n"_s, n}};
}

class SyncStartCaptureTest : public StoreScopeFixture {
protected:
    // The engine's local parts of one process start.
    struct Engine {
        std::shared_ptr<VorrelSyncQueue> queue;
        std::shared_ptr<VorrelSyncMetadataStore> metadata;
        std::shared_ptr<LocalSyncObserver> observer;
    };

    void SetUp() override { open(); }
    void TearDown() override { close(); }

    void open()
    {
        config.initializeEngine = [this](const QString &folder) {
            vorrel->init(dir.filePath(folder), boxstore::BackendManager::select(files));
        };
        initialize();
        engine.queue = std::make_shared<VorrelSyncQueue>(database, clock, uuids);
        engine.metadata = std::make_shared<VorrelSyncMetadataStore>(database);
        engine.observer =
            std::make_shared<LocalSyncObserver>(guard, database, engine.metadata, engine.queue, registry, uuids, clock);
    }

    void close()
    {
        if (!engine.observer)
            return;
        engine.observer->dispose();
        engine = Engine{};
        database->close();
    }

    // The program closed and started again over the same folder.
    void reopen()
    {
        close();
        restart();
        open();
    }

    // Runs the event loop until the box events raised so far are delivered.
    static void deliverEvents()
    {
        auto delivered = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [delivered] { *delivered = true; }, Qt::QueuedConnection);
        ASSERT_TRUE(pumpUntil([delivered] { return *delivered; }));
    }

    // The sync work of a start: watching, then the capture in steps, then its marks written.
    int startAndCapture(int recordsPerStep = 200)
    {
        engine.observer->start();
        const int queued = testing::waitFor(engine.observer->reconcileExistingRecordsInSteps(recordsPerStep));
        deliverEvents();
        return queued;
    }

    // Writes records while nobody watches, in batches.
    void writeOffline(int from, int to)
    {
        ValueMap batch;
        for (int n = from; n <= to; ++n) {
            batch.insert(id(n), task(n));
            if (batch.size() == 1000 || n == to) {
                database->putAll(tasks, batch);
                batch = ValueMap();
            }
        }
        deliverEvents();
    }

    std::shared_ptr<CountingFileLayer> files = std::make_shared<CountingFileLayer>();
    std::shared_ptr<FakeUuidService> uuids = std::make_shared<FakeUuidService>();
    std::shared_ptr<const SyncEntityRegistry> registry = std::make_shared<SyncEntityRegistry>();
    std::shared_ptr<SyncApplyGuard> guard = std::make_shared<SyncApplyGuard>();
    Engine engine;
};

// What happened while the program was closed, and whether the next start reads the records.
struct ClosedStart {
    const char *name;
    bool marksGone; // as after a program that kept no marks: every record is read and found captured
};

class SyncStartOverCapturedTest : public SyncStartCaptureTest, public ::testing::WithParamInterface<ClosedStart> {};

// Each case on its own start of the fixture: a case runs long under the sanitizers.
TEST_P(SyncStartOverCapturedTest, AStartOverTenThousandCapturedRecords_QueuesNothingAndWritesNoSyncBox)
{
    constexpr int records = 10'000;
    writeOffline(1, records);
    ASSERT_EQ(startAndCapture(), records);
    reopen();
    if (GetParam().marksGone)
        QFile::remove(SyncReconcileMarks(database).path());
    reopen();
    files->reset();
    EXPECT_EQ(startAndCapture(), 0);
    EXPECT_EQ(engine.observer->lastReconcileLookups() > 0, GetParam().marksGone);
    EXPECT_EQ(files->writesTo(queueBox), 0);
    EXPECT_EQ(files->writesTo(metadataBox), 0);
    EXPECT_EQ(database->length(queueBox), records + 1); // and the in-flight set
    EXPECT_EQ(engine.metadata->get(u"task"_s, id(records))->localVersion, 1);
}

INSTANTIATE_TEST_SUITE_P(Closed, SyncStartOverCapturedTest,
                         ::testing::Values(ClosedStart{"nothingChanged", false}, ClosedStart{"marksFileGone", true}),
                         [](const ::testing::TestParamInfo<ClosedStart> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(SyncStartCaptureTest, ARecordChangedWhileClosed_IsQueuedAtTheNextStartAndNothingElse)
{
    constexpr int records = 300;
    writeOffline(1, records);
    ASSERT_EQ(startAndCapture(), records);
    const QList<SyncOperation> captured = engine.queue->all();
    reopen();
    database->put(tasks, id(7), task(7, u"edited"_s));
    deliverEvents();
    reopen();

    files->reset();
    EXPECT_EQ(startAndCapture(), 1);
    // One write of the queue and one of the metadata, whatever the box holds.
    EXPECT_EQ(files->writesTo(queueBox), 1);
    EXPECT_EQ(files->writesTo(metadataBox), 1);
    const SyncOperation edited = *engine.queue->findByEntity(u"task"_s, id(7));
    EXPECT_EQ(edited.payload, task(7, u"edited"_s));
    EXPECT_EQ(edited.type, SyncOperationType::create);
    EXPECT_EQ(engine.metadata->get(u"task"_s, id(7))->localVersion, 2);
    QList<SyncOperation> others = engine.queue->all();
    others.removeIf([](const SyncOperation &operation) { return operation.entityId == id(7); });
    QList<SyncOperation> before = captured;
    before.removeIf([](const SyncOperation &operation) { return operation.entityId == id(7); });
    EXPECT_EQ(others, before);
}

TEST_F(SyncStartCaptureTest, AFirstCaptureStoppedPartWay_GoesOnWhereItStoppedAtTheNextStart)
{
    constexpr int records = 50;
    constexpr int perStep = 10;
    struct Case {
        const char *name;
        std::function<void()> closed; // while the program is closed
        int extra;                    // records written then
        bool resumes;
    };
    const QList<Case> cases = {
        {"the box as the capture left it", [] {}, 0, true},
        {"a record written while closed", [this] { writeOffline(records + 1, records + 1); }, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        close();
        files->reset();
        dir.remove();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        restart();
        open();
        writeOffline(1, records);
        engine.observer->start();
        // The window closed after the first step.
        QTimer::singleShot(0, [this] { engine.observer->stop(); });
        const int first = testing::waitFor(engine.observer->reconcileExistingRecordsInSteps(perStep));
        ASSERT_GT(first, 0);
        ASSERT_LT(first, records);
        const QList<SyncOperation> queuedFirst = engine.queue->all();
        ASSERT_EQ(queuedFirst.size(), first);
        reopen();
        c.closed();
        reopen();

        EXPECT_EQ(startAndCapture(perStep), records - first + c.extra);
        // The keys it walks, then every metadata record for the deletes.
        const int walked = c.resumes ? records - first : records + c.extra;
        EXPECT_EQ(engine.observer->lastReconcileLookups(), walked + records + c.extra);
        const QList<SyncOperation> all = engine.queue->all();
        EXPECT_EQ(all.size(), records + c.extra);
        for (const SyncOperation &operation : queuedFirst)
            EXPECT_TRUE(all.contains(operation)) << operation.entityId.toStdString();
        for (int n = 1; n <= records + c.extra; ++n)
            EXPECT_EQ(engine.metadata->get(u"task"_s, id(n))->localVersion, 1) << n;
        // Settled: the start after that reads nothing.
        reopen();
        EXPECT_EQ(startAndCapture(perStep), 0);
        EXPECT_EQ(engine.observer->lastReconcileLookups(), 0);
    }
}

} // namespace
} // namespace vevuvi::testing
