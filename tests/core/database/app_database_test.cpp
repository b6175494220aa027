/*
 * Exercises the database facade over a working store in a temporary directory. The scope
 * controller turns a plain box name into the name of the box for the active scope, and the tests
 * open those boxes on the store themselves, because the facade reports a closed box as a failure.
 * A scope change is a fixed sequence: beginSwitch() blocks the feature boxes, activate() selects
 * the scope, and openScopeBoxes() opens its boxes if they are not open yet. Failures go through
 * failureOf(), which hands back the exception so that its type, message, operation, box and key
 * can be compared.
 */
#include "boxstore/box.h"
#include "boxstore/box_impl.h"
#include "boxstore/vorrel_impl.h"
#include "core/database/app_database.h"
#include "core/database/database_scope_controller.h"
#include "core/errors/app_database_exception.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

using namespace vevuvi;
using namespace Qt::StringLiterals;

namespace {

const QString kTasks = u"vevuvi_tasks"_s;
const QString kMetadata = u"vevuvi_database_metadata"_s;
const QString kNotes = u"vevuvi_notes"_s;

class AppDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_dir.isValid());
        _vorrel.init(_dir.path());
        openScopeBoxes();
    }

    // Resolves the names under the scope that is active now, so it has to run again after
    // activating a scope whose boxes are not open.
    void openScopeBoxes()
    {
        // The notes box is left closed; the tests for a box that is known but not open depend on
        // that.
        for (const QString &name : {kMetadata, kTasks})
            _vorrel.openBox(_scopes->resolve(name));
    }

    // Runs the call and returns the exception it throws.
    static AppDatabaseException failureOf(const std::function<void()> &call)
    {
        // Only AppDatabaseException is caught. Another exception type leaves the function and
        // fails the test in the framework.
        try {
            call();
        } catch (const AppDatabaseException &error) {
            return error;
        }
        // A non-fatal failure, since a fatal gtest assertion cannot be used in a function that
        // returns a value. The callers go on with the placeholder exception below.
        ADD_FAILURE() << "no AppDatabaseException";
        return AppDatabaseException(DatabaseFailureType::unknown, {}, {});
    }

    // The order of the members matters: the facade is built from the scopes and the store and is
    // destroyed before them, and the directory goes last, after the store that uses it.
    QTemporaryDir _dir;
    boxstore::VorrelImpl _vorrel;
    std::shared_ptr<DatabaseScopeController> _scopes = std::make_shared<DatabaseScopeController>();
    AppDatabase _db{_scopes, _vorrel};
};

TEST_F(AppDatabaseTest, KeyCheck_ComesBeforeBoxCheck)
{
    // The long keys sit just past their limits: 256 one-byte letters against 255 bytes, and
    // 4294967296 against 4294967295. Blank text counts as empty, while a fraction and a null value
    // are not keys at all.
    const struct {
        Value key;
        QString message;
    } cases[] = {
        {Value(-1), u"Vorrel keys must be String or non-negative int."_s},
        {Value(u"   "_s), u"String database keys cannot be empty."_s},
        {Value(u""_s), u"String database keys cannot be empty."_s},
        {Value(1.5), u"Vorrel keys must be String or non-negative int."_s},
        {Value(), u"Vorrel keys must be String or non-negative int."_s},
        {Value(QString(256, u'k')), u"String database keys cannot be longer than 255 UTF-8 bytes."_s},
        {Value(qint64(4294967296)), u"Integer database keys cannot be greater than 4294967295."_s},
    };
    for (const auto &c : cases) {
        // Even for a box outside the catalogue, the key fails first.
        const AppDatabaseException error = failureOf([&] { _db.get(u"vevuvi_nope"_s, c.key); });
        EXPECT_EQ(error.type(), DatabaseFailureType::invalidKey) << c.key.debugString().toStdString();
        EXPECT_EQ(error.message(), c.message);
        EXPECT_EQ(error.operation(), u"validate key"_s);
        // The key is judged before the box, so the error carries no box name although the call
        // gave one.
        EXPECT_FALSE(error.boxName().has_value());
        EXPECT_EQ(error.key(), c.key);
        EXPECT_FALSE(error.recoverable());
    }
    // The bounds themselves are fine; text keys are stored untrimmed.
    _db.put(kTasks, qint64(4294967295), 1);
    // 255 ASCII letters take exactly 255 UTF-8 bytes, the longest text key accepted.
    _db.put(kTasks, QString(255, u'k'), 2);
    _db.put(kTasks, u" padded "_s, 3);
    EXPECT_EQ(_db.get<qint64>(kTasks, u" padded "_s), 3);
    // Trimming serves only the test for emptiness; the trimmed spelling is a different key.
    EXPECT_FALSE(_db.containsKey(kTasks, u"padded"_s));
}

TEST_F(AppDatabaseTest, UnknownBox_FailsWithInvalidBoxBeforeAnyLookup)
{
    // The upper-case name shows that box names are matched with case. keys() and flush() take no
    // key, so there the box check is the first to fail.
    const std::function<void()> calls[] = {
        [&] { _db.put(u"vevuvi_nope"_s, u"k"_s, 1); },
        [&] { _db.get(u"VEVUVI_TASKS"_s, u"k"_s); },
        [&] { _db.keys(u"vevuvi_nope"_s); },
        [&] { _db.flush(u"vevuvi_nope"_s); },
    };
    for (const auto &call : calls) {
        const AppDatabaseException error = failureOf(call);
        EXPECT_EQ(error.type(), DatabaseFailureType::invalidBox);
        // Only the common start is compared because the names differ between the calls; the full
        // text is checked once after the loop.
        EXPECT_TRUE(error.message().startsWith(u"Unknown database box \""_s)) << error.message().toStdString();
        EXPECT_EQ(error.operation(), u"validate box"_s);
        EXPECT_FALSE(error.recoverable());
    }
    const AppDatabaseException error = failureOf([&] { _db.put(u"vevuvi_nope"_s, u"k"_s, 1); });
    EXPECT_EQ(error.message(), u"Unknown database box \"vevuvi_nope\"."_s);
    EXPECT_EQ(error.boxName(), u"vevuvi_nope"_s);
}

TEST_F(AppDatabaseTest, ClosedBox_FailsWithRecoverableBoxNotOpen)
{
    // Notes is in the catalogue but was not opened, so the error is boxNotOpen and recoverable,
    // unlike the one for an unknown name.
    const AppDatabaseException error = failureOf([&] { _db.put(kNotes, u"n1"_s, 1); });
    EXPECT_EQ(error.type(), DatabaseFailureType::boxNotOpen);
    EXPECT_EQ(error.message(), u"Database box \"vevuvi_notes\" is not open for the active account."_s);
    EXPECT_EQ(error.operation(), u"get box"_s);
    EXPECT_EQ(error.boxName(), kNotes);
    EXPECT_TRUE(error.recoverable());
}

TEST_F(AppDatabaseTest, WhileSwitching_FeatureBoxesFailAtOnceAndMetadataWorks)
{
    _db.put(kTasks, u"t1"_s, 1);
    _scopes->beginSwitch();
    // Reads, writes and watching all fail the same way, and so does flush() without a box name,
    // which otherwise passes over boxes that are not open.
    const std::function<void()> calls[] = {
        [&] { _db.get(kTasks, u"t1"_s); },
        [&] { _db.put(kTasks, u"t2"_s, 2); },
        [&] { _db.deleteKey(kTasks, u"t1"_s); },
        [&] { _db.values(kTasks); },
        [&] { _db.keys(kTasks); },
        [&] { _db.isEmpty(kTasks); },
        [&] { _db.clear(kTasks); },
        [&] { _db.flush(); },
        [&] { (void)_db.watch(kTasks); },
    };
    for (const auto &call : calls) {
        const AppDatabaseException error = failureOf(call);
        EXPECT_EQ(error.type(), DatabaseFailureType::notInitialized);
        EXPECT_EQ(error.message(), u"Account data is switching and is temporarily unavailable."_s);
        EXPECT_EQ(error.operation(), u"resolve account database scope"_s);
        EXPECT_TRUE(error.recoverable());
    }
    // The metadata box does not belong to an account scope, so it stays usable between
    // beginSwitch() and activate().
    _db.put(kMetadata, u"database.schema_version"_s, 7, true);
    EXPECT_EQ(_db.get<qint64>(kMetadata, u"database.schema_version"_s), 7);

    // Activating a scope ends the switch. The guest box stayed open all along, and t1 is still in
    // it, so the refused deletion and clear had no effect.
    _scopes->activate(DatabaseScopeDescriptor::guest());
    EXPECT_EQ(_db.get<qint64>(kTasks, u"t1"_s), 1);
}

TEST_F(AppDatabaseTest, Get_AbsentIsNothingAndWrongTypeFails)
{
    _db.put(kTasks, u"text"_s, u"hello"_s);
    _db.put(kTasks, 7, ValueMap{{u"id"_s, u"7"_s}});
    // A missing key gives an empty optional, whereas a value of another type is an error of type
    // read, as checked below.
    EXPECT_FALSE(_db.get(kTasks, u"absent"_s).has_value());
    EXPECT_EQ(_db.get<QString>(kTasks, u"text"_s), u"hello"_s);
    EXPECT_EQ(_db.get<ValueMap>(kTasks, 7)->value(u"id"_s), Value(u"7"_s));

    AppDatabaseException error = failureOf([&] { _db.get<ValueMap>(kTasks, u"text"_s); });
    EXPECT_EQ(error.type(), DatabaseFailureType::read);
    EXPECT_EQ(error.message(), u"Stored value for \"text\" in \"vevuvi_tasks\" is not of type \"Map\"."_s);
    EXPECT_EQ(error.operation(), u"get value"_s);
    EXPECT_EQ(error.boxName(), kTasks);
    EXPECT_EQ(error.key(), Value(u"text"_s));

    // An integer key is quoted in the message just like a text key.
    error = failureOf([&] { _db.get<QString>(kTasks, 7); });
    EXPECT_EQ(error.message(), u"Stored value for \"7\" in \"vevuvi_tasks\" is not of type \"String\"."_s);
}

TEST_F(AppDatabaseTest, Values_KeepOnlyTheRequestedTypeInKeyOrder)
{
    // Key order puts integers before text, whatever the order of writing: 0, a, b, c. The text
    // stored under a is left out of the maps, so their n values come out as 0, 2, 3.
    _db.putAll(kTasks, ValueMap{{u"b"_s, ValueMap{{u"n"_s, 2}}}, {u"a"_s, u"text"_s}, {u"c"_s, ValueMap{{u"n"_s, 3}}}});
    _db.put(kTasks, 0, ValueMap{{u"n"_s, 0}});
    const QList<ValueMap> maps = _db.values<ValueMap>(kTasks);
    ASSERT_EQ(maps.size(), 3);
    EXPECT_EQ(maps[0].value(u"n"_s), Value(0));
    EXPECT_EQ(maps[1].value(u"n"_s), Value(2));
    EXPECT_EQ(maps[2].value(u"n"_s), Value(3));
    EXPECT_EQ(_db.values<QString>(kTasks), QList<QString>{u"text"_s});
    EXPECT_EQ(_db.values(kTasks).size(), 4);
    EXPECT_EQ(_db.keys(kTasks), (ValueList{Value(0), Value(u"a"_s), Value(u"b"_s), Value(u"c"_s)}));
}

// One read of the whole box: every key in key order, the values of the wanted keys only.
TEST_F(AppDatabaseTest, ForEachEntry_EveryKeyInOrder_ValuesOfWantedKeysOnly)
{
    // The later writes replace a (1 becomes 10) and delete d, so the walk has to give the current
    // value and pass over the deleted key.
    _db.putAll(kTasks, ValueMap{{u"b"_s, 2}, {u"skip:c"_s, 3}, {u"a"_s, 1}, {u"d"_s, 4}});
    _db.put(kTasks, 5, 50);
    _db.put(kTasks, u"a"_s, 10);
    _db.deleteKey(kTasks, u"d"_s);
    // Collects one text per visited entry: key=value, or key=- when the callback gets a null
    // pointer because the value was not wanted.
    const auto read = [&](const std::function<bool(const boxstore::FrameKey &)> &wanted) {
        QStringList seen;
        _db.forEachEntry(kTasks, wanted, [&](const boxstore::FrameKey &key, const Value *value) {
            seen.append(key.toString() + u'=' + (value ? QString::number(value->toInt()) : u"-"_s));
        });
        return seen;
    };
    // The integer key 5 is not wanted but still listed. isText() is asked first, so textKey() is
    // reached for text keys only.
    EXPECT_EQ(read([](const boxstore::FrameKey &key) { return key.isText() && !key.textKey().startsWith(u"skip:"_s); }),
              (QStringList{u"5=-"_s, u"a=10"_s, u"b=2"_s, u"skip:c=-"_s}));
    // An empty filter function means that the values of all keys are wanted.
    EXPECT_EQ(read({}), (QStringList{u"5=50"_s, u"a=10"_s, u"b=2"_s, u"skip:c=3"_s}));

    _db.clear(kTasks);
    EXPECT_TRUE(read({}).isEmpty());
    const AppDatabaseException error =
        failureOf([&] { _db.forEachEntry(kNotes, {}, [](const boxstore::FrameKey &, const Value *) {}); });
    EXPECT_EQ(error.type(), DatabaseFailureType::boxNotOpen);
}

TEST_F(AppDatabaseTest, Batches_RefuseEveryKeyBeforeWriting)
{
    _db.putAll(kTasks, ValueMap{{u"a"_s, 1}, {u"b"_s, 2}});

    // The blank key stands between two good ones, and both survive: the whole list is checked
    // before the first deletion.
    AppDatabaseException error = failureOf([&] { _db.deleteAll(kTasks, ValueList{u"a"_s, u" "_s, u"b"_s}); });
    EXPECT_EQ(error.type(), DatabaseFailureType::invalidKey);
    EXPECT_EQ(_db.keys(kTasks).size(), 2);

    error = failureOf([&] { _db.putAll(kTasks, ValueMap{{u"c"_s, 3}, {-4, 4}}); });
    EXPECT_EQ(error.type(), DatabaseFailureType::invalidKey);
    // The error names the offending key itself, not the first key of the batch.
    EXPECT_EQ(error.key(), Value(-4));
    EXPECT_FALSE(_db.containsKey(kTasks, u"c"_s));

    // Deleting a key that is not there is no failure; the other keys of the list are still
    // removed.
    _db.deleteAll(kTasks, ValueList{u"a"_s, u"missing"_s}, true);
    EXPECT_EQ(_db.keys(kTasks), ValueList{Value(u"b"_s)});
    _db.deleteKey(kTasks, u"b"_s);
    EXPECT_TRUE(_db.isEmpty(kTasks));
}

TEST_F(AppDatabaseTest, BoxClosedByItsOwner_IsNotOpenForTheFacade)
{
    // Closed on the box itself, without going through the facade, which therefore has to notice
    // the state when it is next used.
    _db.box(kTasks)->close();
    const AppDatabaseException error = failureOf([&] { _db.put(kTasks, u"k"_s, 1); });
    EXPECT_EQ(error.type(), DatabaseFailureType::boxNotOpen);
    EXPECT_TRUE(error.recoverable());
    // Flushing everything skips boxes that are not open.
    EXPECT_NO_THROW(_db.flush());
}

// A box found once is not kept past its life: a box its owner reopened, and each scope's own
// box after a switch and back, are the ones used.
TEST_F(AppDatabaseTest, FoundBoxes_FollowAReopenAndScopeSwitches)
{
    // Taken while the guest scope is active; the same plain name resolves to another box once an
    // account is active.
    const QString guestTasks = _scopes->resolve(kTasks);
    _db.put(kTasks, u"before"_s, 1, true);
    // After this close and reopen the record "before" has to come back from the file, and the next
    // put has to reach the reopened box.
    _vorrel.box(guestTasks)->close();
    _vorrel.openBox(guestTasks);
    _db.put(kTasks, u"after"_s, 2);
    // Asked of the store directly, so the facade cannot answer from a box it found earlier.
    EXPECT_TRUE(_vorrel.box(guestTasks)->containsKey(boxstore::FrameKey(u"after"_s)));
    EXPECT_EQ(_db.keys(kTasks), (ValueList{Value(u"after"_s), Value(u"before"_s)}));

    _scopes->beginSwitch();
    _scopes->activate(DatabaseScopeDescriptor::forAccount(u"user-123"_s));
    // Opens the account's tasks box. The metadata box has the same name in every scope and is
    // already open, so opening a box twice must be accepted.
    openScopeBoxes();
    EXPECT_TRUE(_db.isEmpty(kTasks));
    _db.put(kTasks, u"account"_s, 3);
    _scopes->beginSwitch();
    _scopes->activate(DatabaseScopeDescriptor::guest());
    // No reopening is needed here, as the guest boxes were never closed. The key written for the
    // account must not appear among theirs.
    EXPECT_EQ(_db.keys(kTasks), (ValueList{Value(u"after"_s), Value(u"before"_s)}));
}

TEST_F(AppDatabaseTest, AccountScope_UsesLowerCasePhysicalFileAndKeepsScopesApart)
{
    _db.put(kTasks, u"guest-task"_s, 1, true);
    _db.close();
    // Guest boxes carry a scope suffix in the store, while the metadata box keeps its plain name.
    EXPECT_FALSE(_vorrel.isBoxOpen(u"vevuvi_tasks__scope_guest"_s));
    EXPECT_FALSE(_vorrel.isBoxOpen(kMetadata));

    _scopes->beginSwitch();
    _scopes->activate(DatabaseScopeDescriptor::forAccount(u"user-123"_s));
    openScopeBoxes();
    _db.put(kTasks, u"account-task"_s, 2, true);
    // The account id itself does not appear in the file name, which is entirely in lower case. The
    // guest file stays next to it.
    EXPECT_TRUE(QFileInfo::exists(QDir(_dir.path()).filePath(u"vevuvi_tasks__scope__n7g301e28y3x8w1jv-s5s.vorrel"_s)));
    EXPECT_TRUE(QFileInfo::exists(QDir(_dir.path()).filePath(u"vevuvi_tasks__scope_guest.vorrel"_s)));
    EXPECT_EQ(_db.keys(kTasks), ValueList{Value(u"account-task"_s)});
}

TEST_F(AppDatabaseTest, Watch_DeliversChangesOfOneKey)
{
    QList<boxstore::BoxEvent> events;
    boxstore::BoxSubscription all = _db.watch(kTasks).listen([&](const boxstore::BoxEvent &e) { events.append(e); });
    QList<boxstore::BoxEvent> ofA;
    boxstore::BoxSubscription one =
        _db.watch(kTasks, Value(u"a"_s)).listen([&](const boxstore::BoxEvent &e) { ofA.append(e); });
    _db.put(kTasks, u"a"_s, 1);
    _db.put(kTasks, u"b"_s, 2);
    _db.deleteKey(kTasks, u"a"_s);
    // Events are handed over by the event loop, so it runs before the counts are read. The general
    // watcher then has three events, and the one for a only two: its put and its deletion.
    QCoreApplication::processEvents();
    EXPECT_EQ(events.size(), 3);
    ASSERT_EQ(ofA.size(), 2);
    EXPECT_TRUE(ofA[1].deleted);
    // A bad key is refused by watch() itself, before anyone listens.
    EXPECT_EQ(failureOf([&] { (void)_db.watch(kTasks, Value(u""_s)); }).type(), DatabaseFailureType::invalidKey);
}

// Writes through the facade compact a box only once half of its file is obsolete, so a box
// of many records is not copied every few writes; a small box still compacts after 61.
TEST_F(AppDatabaseTest, Writes_CompactOnceHalfTheFileIsObsolete)
{
    // Up to 61 live records the 61st overwrite compacts. Above that, as many overwrites as live
    // records are needed: 200 records with 200 obsolete entries make the file half obsolete.
    const struct {
        int live;
        int compactsAtWrite;
    } cases[] = {{1, 61}, {20, 61}, {61, 61}, {200, 200}, {1000, 1000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.live);
        _db.clear(kTasks);
        ValueMap records;
        for (int i = 0; i < c.live; ++i)
            records.insert(u"k%1"_s.arg(i), Value(i));
        _db.putAll(kTasks, records);
        const auto box = std::dynamic_pointer_cast<boxstore::BoxImpl>(_db.box(kTasks));
        int writes = 0;
        // The first overwrite has to come before the check, because a count of 0 obsolete entries
        // is the sign that compaction has just run. The bound of twice the expected count ends the
        // loop if it never runs.
        do {
            // Goes round the live keys so that each write is an overwrite: with 20 records, write
            // 61 lands on k0 again (60 % 20 = 0).
            const QString key = u"k%1"_s.arg(writes % c.live);
            ++writes;
            _db.put(kTasks, key, Value(-writes));
            records.insert(key, Value(-writes));
        } while (box->keystore().deletedEntries() != 0 && writes <= 2 * c.compactsAtWrite);
        EXPECT_EQ(writes, c.compactsAtWrite);
        EXPECT_TRUE(Value(box->toMap()) == Value(records));
    }
    _db.close();
    openScopeBoxes();
    // The last case left 1000 records, and they must all be readable from the compacted file after
    // closing and opening.
    EXPECT_EQ(_db.length(kTasks), 1000);
}

} // namespace
