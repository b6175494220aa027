/*
 * Runs the database facade over a real store in a temporary directory whose file layer can be told
 * to refuse writes, and checks what survives. The fixture keeps one file layer, one scope
 * controller and one directory across restart(), so a reopened store sees the same files under the
 * same scope. A test arms a refusal with refuse(), writes through the facade, and compares the
 * records, the raw file bytes and the collected events with what was there before. Events arrive
 * through the event loop, so a marker write and a pump come before they are counted. The whole
 * suite runs once for each kind of fault.
 */
#include "boxstore/backend_manager.h"
#include "boxstore/box.h"
#include "boxstore/box_impl.h"
#include "boxstore/compaction_strategy.h"
#include "boxstore/vorrel_impl.h"
#include "core/database/app_database.h"
#include "core/database/database_scope_controller.h"
#include "core/errors/app_database_exception.h"
#include "support/event_pump.h"
#include "support/failing_file_layer.h"
#include "support/value_printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace vevuvi;
using namespace vevuvi::testing;
using namespace Qt::StringLiterals;

namespace {

const QString kTasks = u"vevuvi_tasks"_s;
using Fault = FailingFileLayer::Fault;

// A file that cannot be opened reads as empty, so a missing file and an empty one look the same to
// the callers.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The facade over a store whose file layer refuses writes on purpose: a full disk, a store
// the program may not write.
class AppDatabaseFileFaultTest : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_dir.isValid());
        open();
    }

    void open()
    {
        _vorrel = std::make_unique<boxstore::VorrelImpl>();
        _vorrel->init(_dir.path(), boxstore::BackendManager::select(_files));
        // The store knows the box by its scope-resolved name, while the facade is asked for it by
        // the plain name in kTasks.
        _vorrel->openBox(_scopes->resolve(kTasks));
        _db = std::make_unique<AppDatabase>(_scopes, *_vorrel);
    }

    // Another process start over the same files.
    void restart()
    {
        // The facade was built on a reference to the store, so it has to go first.
        _db.reset();
        _vorrel.reset();
        open();
    }

    QString path() const { return _db->box(kTasks)->path(); }
    bool compactionFileLeft() const { return !QDir(_dir.path()).entryList({u"*.vorrelc"_s}, QDir::Files).isEmpty(); }

    DatabaseFailureType expectedType() const
    {
        // Whatever is not noSpace counts as a permission fault here, so a further Fault value
        // would need its own branch.
        return GetParam() == Fault::noSpace ? DatabaseFailureType::insufficientStorage
                                            : DatabaseFailureType::permissionDenied;
    }

    // The events of the tasks box, from now on.
    void watch()
    {
        _subscription =
            _db->watch(kTasks).listen([this](const boxstore::BoxEvent &event) { _events.push_back(event); });
    }

    // Writes a marker and waits for its event: every event raised before it has arrived then.
    std::vector<boxstore::BoxEvent> eventsUpToAMarker()
    {
        // The marker stays in the box, so callers delete it again or count it among the expected
        // records.
        _db->put(kTasks, u"marker"_s, Value(true));
        EXPECT_TRUE(
            pumpUntil([&] { return !_events.empty() && _events.back().key == boxstore::FrameKey(u"marker"_s); }));
        // The marker is removed from the copy only; _events still ends with it, which keeps a
        // later _events.back() valid.
        std::vector<boxstore::BoxEvent> events = _events;
        events.pop_back();
        return events;
    }

    QTemporaryDir _dir;
    std::shared_ptr<FailingFileLayer> _files = std::make_shared<FailingFileLayer>();
    std::shared_ptr<DatabaseScopeController> _scopes = std::make_shared<DatabaseScopeController>();
    std::unique_ptr<boxstore::VorrelImpl> _vorrel;
    std::unique_ptr<AppDatabase> _db;
    boxstore::BoxSubscription _subscription;
    std::vector<boxstore::BoxEvent> _events;
};

// Five kinds of write are each refused after 0 and after 7 bytes, ten refusals per fault, on a box
// that holds a and b.
TEST_P(AppDatabaseFileFaultTest, RefusedWrite_FailsWithItsCauseKeepsTheEarlierRecordsAndAnnouncesNothing)
{
    struct Write {
        const char *name;
        std::function<void(AppDatabase &)> run;
    };
    const Write writes[] = {
        {"put of a new record", [](AppDatabase &db) { db.put(kTasks, u"new"_s, Value(1)); }},
        {"put over a record", [](AppDatabase &db) { db.put(kTasks, u"a"_s, Value(u"v2"_s), true); }},
        {"put-all",
         [](AppDatabase &db) {
             db.putAll(kTasks, ValueMap{{u"a"_s, 2}, {u"new"_s, 3}});
         }},
        {"delete", [](AppDatabase &db) { db.deleteKey(kTasks, u"a"_s); }},
        {"puts and deletions",
         [](AppDatabase &db) {
             // The batch adds one key and removes another, so a half-applied batch shows up in the
             // comparison with the earlier records.
             db.writeAll(kTasks, ValueMap{{u"new"_s, 4}}, {Value(u"b"_s)});
         }},
    };
    _db->putAll(kTasks, ValueMap{{u"a"_s, u"v1"_s}, {u"b"_s, 2}});
    const ValueMap before = _db->box(kTasks)->toMap();
    watch();
    for (const Write &write : writes) {
        for (const qint64 written : {0, 7}) {
            SCOPED_TRACE(std::string(write.name) + ", " + std::to_string(written) + " bytes reached the file");
            _events.clear();
            // Read afresh in each round, because writing and deleting the marker goes through the
            // same box file between rounds.
            const QByteArray file = bytesOf(path());
            _files->refuse(GetParam(), kTasks, written);
            try {
                write.run(*_db);
                ADD_FAILURE() << "the write did not fail";
            } catch (const AppDatabaseException &error) {
                EXPECT_EQ(error.type(), expectedType());
            }
            // The marker below needs a working file, so the refusal ends before any check that
            // writes.
            _files->allow();
            EXPECT_TRUE(Value(_db->box(kTasks)->toMap()) == Value(before));
            // This holds after 7 written bytes too: the partial write must not remain at the end
            // of the file.
            EXPECT_EQ(bytesOf(path()), file);
            EXPECT_TRUE(eventsUpToAMarker().empty()) << "a refused write announced a change";
            _db->deleteKey(kTasks, u"marker"_s);
            // Waiting for the deletion event keeps it from arriving after the next clear() and
            // being taken for a change made by a refused write.
            ASSERT_TRUE(pumpUntil([&] { return _events.back().deleted; }));
        }
    }
    restart();
    EXPECT_TRUE(Value(_db->box(kTasks)->toMap()) == Value(before));
}

TEST_P(AppDatabaseFileFaultTest, RefusedCompaction_KeepsTheWriteAndTheOldFileAndRunsLater)
{
    const auto box = _db->box(kTasks);
    ValueMap records;
    for (int i = 0; i < 20; ++i)
        records.insert(u"k%1"_s.arg(i), Value(i));
    _db->putAll(kTasks, records);
    // At the edge of compaction: the next overwrite triggers it.
    const boxstore::Keystore &keystore = std::dynamic_pointer_cast<boxstore::BoxImpl>(box)->keystore();
    // Starts at 0, the value k0 already has, so the expected record further down is right however
    // many overwrites the loop makes.
    int round = 0;
    // An overwrite leaves one more obsolete entry, hence the + 1: the loop stops when the next
    // overwrite would reach the threshold.
    while (!AppDatabase::compactsAt(keystore.length(), keystore.deletedEntries() + 1))
        _db->put(kTasks, u"k0"_s, Value(++round));
    const QByteArray file = bytesOf(path());
    watch();

    // Only the compaction file is refused. The box file still takes writes, so the put itself has
    // to succeed.
    _files->refuse(GetParam(), u".vorrelc"_s);
    EXPECT_NO_THROW(_db->put(kTasks, u"k1"_s, Value(u"kept"_s)));
    const int refused = _files->refusals();
    EXPECT_GT(refused, 0) << "no compaction was tried";
    // The old content must still be a prefix of the file: the put appended to it and nothing was
    // rewritten.
    EXPECT_EQ(bytesOf(path()).left(file.size()), file) << "the old file was replaced or changed";
    EXPECT_GT(bytesOf(path()).size(), file.size()) << "the write is in the file";
    EXPECT_FALSE(compactionFileLeft());
    EXPECT_EQ(_db->get(kTasks, u"k1"_s), std::optional<Value>(u"kept"_s));
    EXPECT_EQ(eventsUpToAMarker().size(), 1u);

    // Asked for by name, it fails with its cause and still leaves the file alone.
    const QByteArray written = bytesOf(path());
    EXPECT_ANY_THROW(box->compact());
    EXPECT_EQ(bytesOf(path()), written);
    EXPECT_FALSE(compactionFileLeft());

    _files->allow();
    records.insert(u"k1"_s, u"kept"_s);
    // The last overwrite of k0 and the marker left by eventsUpToAMarker() belong to the expected
    // content as well.
    records.insert(u"k0"_s, Value(round));
    records.insert(u"marker"_s, true);
    box->compact();
    EXPECT_LT(bytesOf(path()).size(), written.size());
    restart();
    EXPECT_TRUE(Value(_db->box(kTasks)->toMap()) == Value(records));
}

INSTANTIATE_TEST_SUITE_P(Faults, AppDatabaseFileFaultTest, ::testing::Values(Fault::noSpace, Fault::noPermission),
                         [](const auto &info) { return info.param == Fault::noSpace ? "NoSpace" : "NoPermission"; });

} // namespace
