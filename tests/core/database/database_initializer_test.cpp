/*
 * Checks how the database starts, upgrades older data and moves between scopes, working on boxes
 * stored on disk. A test usually seeds boxes through the engine, lets the initializer run, then
 * reads the metadata box and counts the open scope boxes to see what happened. Scope bookkeeping
 * and the global versions share that one metadata box, so a value seeded there decides which
 * migration path a start takes. Boxes seeded by hand are closed again before the initializer takes
 * over. Tests that hold the first-frame gate change shared state and reopen it on exit.
 */
#include "boxstore/box_key_mismatch_error.h"
#include "boxstore/crc32.h"
#include "boxstore/vorrel_cipher.h"
#include "core/database/database_keys.h"
#include "core/errors/app_database_exception.h"
#include "core/errors/core_error.h"
#include "core/shared/first_frame_gate.h"
#include "core/shared/shared_future.h"
#include "support/store_scope_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtEndian>

#include <span>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The metadata box is opened under this plain name, while record boxes go through
// physicalBoxName() of a scope. It is therefore left out of the per-scope counts, which expect
// all().size() - 1.
const QString metadataName = QString::fromUtf16(DatabaseBoxes::metadata);
const QString goalsName = u"vevuvi_goals"_s;
const QString tasksName = u"vevuvi_tasks"_s;

// Everything is taken by value so that it lives in the coroutine frame. The caller has long
// returned when the gate completes, and references to its arguments would dangle by then.
QCoro::Task<void> gatedRun(SharedFuture<void> gate, std::shared_ptr<DatabaseMigrationRunner> runner,
                           DatabaseMigrationRunRequest request)
{
    co_await gate;
    co_await runner->run(std::move(request));
}

// The co_return is never reached, but it makes this function a coroutine. Without it the throw
// would leave the call itself instead of being kept in the task and raised where the task is
// awaited.
QCoro::Task<void> failingRun(DatabaseMigrationRunRequest)
{
    throw StateError(u"runner broke"_s);
    co_return;
}

class DatabaseInitializerTest : public testing::StoreScopeFixture {
protected:
    const DatabaseScopeDescriptor guest = DatabaseScopeDescriptor::guest();
    const DatabaseScopeDescriptor account = DatabaseScopeDescriptor::forAccount(u"user-123"_s);

    // A metadata box from an older version (global schema `version`) and guest records.
    void seedOlderStore(int version, const ValueMap &guestGoals)
    {
        // Only the global version is written, not one for the guest scope, so the start has to
        // derive the scope's version from it. Seeding 4 with one goal makes the guest scope
        // migrate from 4 to 7.
        initEngine();
        const auto box = vorrel->openBox(metadataName);
        box->put(DatabaseKeys::schemaVersion, version);
        box->close();
        const auto goals = vorrel->openBox(guest.physicalBoxName(goalsName));
        goals->putAllFromMap(guestGoals);
        goals->close();
    }

    // Returns the caught error by value so that a test can inspect it after the handler has ended.
    // Any other exception type passes through and fails the test by itself.
    template <typename F>
    AppDatabaseException failureOf(F &&action)
    {
        try {
            action();
        } catch (const AppDatabaseException &error) {
            return error;
        }
        // ADD_FAILURE() is used because FAIL() returns without a value and cannot stand in a
        // function that returns one. The placeholder below lets the test run on to its own
        // expectations.
        ADD_FAILURE() << "expected an AppDatabaseException";
        return AppDatabaseException(DatabaseFailureType::unknown, {}, {});
    }
};

TEST_F(DatabaseInitializerTest, FirstStart_OpensTheGuestScopeAndWritesMetadata)
{
    initialize();

    EXPECT_TRUE(initializer->isInitialized());
    EXPECT_EQ(openScopeBoxCount(guest), DatabaseBoxes::all().size() - 1);
    const QString created = meta(DatabaseKeys::createdAt)->toString();
    EXPECT_EQ(created, u"2024-03-20T08:30:00.000Z"_s);
    EXPECT_EQ(meta(DatabaseKeys::updatedAt), Value(created));
    // The id is built from the clock in microseconds. 2024-03-20 08:30 UTC gives 1710923400000000,
    // which has exactly the 16 digits that the pattern asks for at least.
    const QString instance = meta(DatabaseKeys::instanceId)->toString();
    EXPECT_TRUE(QRegularExpression(u"^vevuvi-\\d{16,}$"_s).match(instance).hasMatch()) << instance.toStdString();
    EXPECT_EQ(instance, u"vevuvi-"_s + QString::number(DateTime::utc(2024, 3, 20, 8, 30).microsecondsSinceEpoch()));
    EXPECT_EQ(meta(DatabaseKeys::schemaVersion), Value(7));
    EXPECT_EQ(meta(DatabaseKeys::legacySchemaVersion), Value(7));
    // An empty scope starts at the current version and runs nothing.
    EXPECT_EQ(meta(DatabaseKeys::scopeSchemaVersion(u"guest"_s)), Value(7));
    EXPECT_FALSE(meta(DatabaseKeys::scopeMigrationStatus(u"guest"_s)));
    EXPECT_FALSE(meta(DatabaseKeys::lastMigrationTo));
}

TEST_F(DatabaseInitializerTest, SecondStart_ChangesOnlyUpdatedAt)
{
    initialize();
    // With a record present the scope is no longer empty, so the second start has to go by the
    // recorded version 7 to know that nothing needs migrating.
    scopeBox(guest, tasksName)->put(u"t1"_s, ValueMap{{u"id"_s, u"t1"_s}});
    const ValueMap before = metadata()->toMap();

    restart();
    // Without this step updatedAt would be written with the same time again and the inequality
    // below would fail.
    clock->advance(std::chrono::hours(5));
    initialize();

    const ValueMap after = metadata()->toMap();
    // The loop walks the old entries only, so a key added by the second start would slip past it.
    // Comparing the key lists first covers that.
    EXPECT_EQ(after.keys(), before.keys());
    for (const auto &entry : before) {
        if (entry.key == Value(DatabaseKeys::updatedAt))
            EXPECT_NE(after.value(entry.key), entry.value);
        else
            EXPECT_EQ(after.value(entry.key), entry.value) << entry.key.debugString().toStdString();
    }
    EXPECT_EQ(scopeBox(guest, tasksName)->length(), 1);
}

// A record whose checksum holds but whose value this version cannot read (a later version's
// value type) is left out; the scope starts with the other records.
TEST_F(DatabaseInitializerTest, UnreadableRecordInABox_TheScopeStillStartsWithTheOthers)
{
    initialize();
    const auto tasks = scopeBox(guest, tasksName);
    tasks->putAllFromMap(ValueMap{{u"t1"_s, ValueMap{{u"id"_s, u"t1"_s}}}, {u"t2"_s, ValueMap{{u"id"_s, u"t2"_s}}}});
    const QString path = tasks->path();
    const std::shared_ptr<boxstore::VorrelCipher> cipher =
        config.encryptedBoxes.contains(tasksName) ? config.cipher : nullptr;
    // The path and cipher are taken while the box is open. The store is then shut down, so the
    // bytes appended below are first seen when the next start reads the file.
    restart();

    // key "t3", then the value's type id 99 (encrypted when the box is)
    QByteArray frame = QByteArray(4, '\0') + QByteArray("\x01\x02t3", 4);
    QByteArray value(1, char(99));
    if (cipher) {
        // maxEncryptedSize() is only an upper bound for the buffer. encrypt() returns the number
        // of bytes it wrote, and the rest must be cut off or the frame length and checksum would
        // cover stray bytes.
        QByteArray sealed(cipher->maxEncryptedSize(1), Qt::Uninitialized);
        sealed.truncate(
            cipher->encrypt(std::span(reinterpret_cast<const std::uint8_t *>(value.constData()), 1),
                            std::span(reinterpret_cast<std::uint8_t *>(sealed.data()), size_t(sealed.size()))));
        value = sealed;
    }
    frame += value;
    // The length counts itself and the checksum that follows. For an unencrypted box that is 4
    // length bytes, 4 key bytes and 1 value byte, plus 4 for the checksum, so 13.
    qToLittleEndian<quint32>(quint32(frame.size() + 4), frame.data());
    QByteArray sum(4, '\0');
    // The checksum covers the length field too, so it can only be computed once the length is in
    // place. For an encrypted box it starts from the key's CRC, otherwise from 0.
    qToLittleEndian<quint32>(boxstore::Crc32::compute(frame, cipher ? cipher->keyCrc() : 0), sum.data());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(frame + sum);
    file.close();
    // Measured after the append, so an equal size after the start shows that the unread record was
    // not cut off the file.
    const qint64 size = QFileInfo(path).size();

    initialize();
    EXPECT_TRUE(initializer->isInitialized());
    EXPECT_EQ(scopeBox(guest, tasksName)->keys(), (QList<boxstore::FrameKey>{u"t1"_s, u"t2"_s}));
    EXPECT_EQ(QFileInfo(path).size(), size) << "the record stays in the file";
}

TEST_F(DatabaseInitializerTest, EncryptedBoxes_UseTheCipherAndMetadataStaysPlain)
{
    initialize();
    scopeBox(guest, u"vevuvi_notes"_s)->put(u"n1"_s, u"secret"_s);
    metadata()->put(u"probe"_s, 1);
    restart();
    // Only the engine is started here, not the initializer, so both boxes are opened by hand and
    // without a cipher. The notes box must refuse that, while the metadata box must still read.
    initEngine();
    EXPECT_THROW(vorrel->openBox(guest.physicalBoxName(u"vevuvi_notes"_s)), boxstore::BoxKeyMismatchError);
    EXPECT_EQ(vorrel->openBox(metadataName)->get(u"probe"_s), Value(1));
    EXPECT_FALSE(DatabaseBoxes::encrypted().contains(metadataName));
}

TEST_F(DatabaseInitializerTest, Initialize_IsSingleFlightAndDoneOnceAfterSuccess)
{
    // The scope needs a record and an older version, since an empty scope runs no migration and
    // the gated runner would not be called at all.
    seedOlderStore(3, {{u"g1"_s, ValueMap{{u"id"_s, u"g1"_s}}}});
    SharedFuture<void> gate;
    int runs = 0;
    // The lambda is not a coroutine itself. It counts the call at once and hands copies of its
    // captures to gatedRun(), so runs is already 1 while the migration still waits at the gate.
    // The copied gate shares its state with the local one, which is why completing that one
    // releases the run.
    config.runMigrations = [&runs, gate, r = runner](DatabaseMigrationRunRequest request) {
        ++runs;
        return gatedRun(gate, r, std::move(request));
    };
    initializer = makeInitializer();

    const auto first = SharedFuture<void>::fromTask(initializer->initialize());
    const auto second = SharedFuture<void>::fromTask(initializer->initialize());
    EXPECT_FALSE(first.isCompleted());
    EXPECT_FALSE(second.isCompleted());
    EXPECT_EQ(runs, 1);

    gate.complete();
    testing::waitFor(first);
    testing::waitFor(second);
    EXPECT_EQ(runs, 1);
    // Goals end at record version 5 although the database is at 7, because a record's stamp and
    // the database version are separate numbers.
    EXPECT_EQ(scopeBox(guest, goalsName)->get(u"g1"_s)->get(u"schemaVersion"_s), Value(5));

    const Value updated = *meta(DatabaseKeys::updatedAt);
    testing::waitFor(initializer->initialize());
    EXPECT_EQ(meta(DatabaseKeys::updatedAt), updated) << "a call after success touches nothing";
}

TEST_F(DatabaseInitializerTest, OlderStore_CapturesTheLegacyVersionAndMigratesTheScopeFromIt)
{
    // The second record is plain text instead of a map. The migration has to pass over it without
    // failing the start.
    seedOlderStore(1, {{u"g1"_s, ValueMap{{u"id"_s, u"g1"_s}}}, {u"raw"_s, u"text"_s}});
    initialize();

    EXPECT_EQ(meta(DatabaseKeys::legacySchemaVersion), Value(1));
    EXPECT_EQ(meta(DatabaseKeys::schemaVersion), Value(7));
    const QString id = u"guest"_s;
    EXPECT_EQ(meta(DatabaseKeys::scopeSchemaVersion(id)), Value(7));
    // These two hold the whole span of the scope's run, 1 to 7, unlike the global
    // lastMigrationFrom and lastMigrationTo, which the runner sets for one step at a time.
    EXPECT_EQ(meta(DatabaseKeys::scopeLastMigrationFrom(id)), Value(1));
    EXPECT_EQ(meta(DatabaseKeys::scopeLastMigrationTo(id)), Value(7));
    EXPECT_EQ(meta(DatabaseKeys::scopeMigrationStatus(id)), Value(u"completed"_s));
    EXPECT_TRUE(meta(DatabaseKeys::scopeLastMigrationAt(id)));
    EXPECT_FALSE(meta(DatabaseKeys::scopeMigrationError(id)));
    const auto goal = scopeBox(guest, goalsName)->get(u"g1"_s);
    EXPECT_EQ(goal->get(u"type"_s), Value(u"milestoneBased"_s));
    EXPECT_EQ(goal->get(u"schemaVersion"_s), Value(5));
}

// A scope whose only records lie in a box that opens after the first frame is still a scope
// with data of the older version.
TEST_F(DatabaseInitializerTest, HeldGate_OlderStoreWithOnlyLateRecords_MigratesFromTheLegacyVersion)
{
    initEngine();
    const auto metadata = vorrel->openBox(metadataName);
    metadata->put(DatabaseKeys::schemaVersion, 4);
    metadata->close();
    // The notes box is encrypted, so it has to be seeded with the test key that the start will
    // use, or opening it later would end in a key mismatch.
    const auto notes = vorrel->openBox(guest.physicalBoxName(u"vevuvi_notes"_s),
                                       std::make_shared<boxstore::VorrelAesCipher>(QByteArrayView(testKey())));
    notes->put(u"n1"_s, u"old note"_s);
    notes->close();
    FirstFrameGate &gate = FirstFrameGate::shared();
    gate.hold(std::chrono::seconds(60));
    // The gate is shared, so a test that left it held would keep the record boxes of later tests
    // closed. The guard opens it even when the test ends early.
    const auto reopen = qScopeGuard([&] { gate.open(); });
    initialize();

    // Had the start taken the scope for empty because its boxes were held back, it would have
    // stamped 7 and recorded no migration. A start from 4 shows that it looked into the notes box
    // first.
    EXPECT_EQ(meta(DatabaseKeys::scopeLastMigrationFrom(u"guest"_s)), Value(4));
    EXPECT_EQ(meta(DatabaseKeys::scopeSchemaVersion(u"guest"_s)), Value(7));
}

TEST_F(DatabaseInitializerTest, FailedMigration_ClosesEverythingRecordsTheFailureAndCanStartOver)
{
    seedOlderStore(4, {{u"g1"_s, ValueMap{{u"id"_s, u"g1"_s}}}});
    config.runMigrations = failingRun;
    initializer = makeInitializer();

    const AppDatabaseException error = failureOf([&] { testing::waitFor(initializer->initialize()); });
    EXPECT_EQ(error.type(), DatabaseFailureType::notInitialized);
    EXPECT_EQ(error.operation(), u"initialize database"_s);
    EXPECT_FALSE(initializer->isInitialized());
    EXPECT_EQ(openScopeBoxCount(guest), 0);
    EXPECT_FALSE(vorrel->isBoxOpen(metadataName));

    // The failed start closed the metadata box as well, so it is opened by hand to read what was
    // recorded before the closing.
    const auto box = vorrel->openBox(metadataName);
    EXPECT_EQ(box->get(DatabaseKeys::scopeMigrationStatus(u"guest"_s)), Value(u"failed"_s));
    EXPECT_EQ(box->get(DatabaseKeys::scopeMigrationError(u"guest"_s)), Value(u"StateError: runner broke"_s));
    // The scope keeps the version it started from, so the next start runs the chain from 4 again
    // instead of skipping it.
    EXPECT_EQ(box->get(DatabaseKeys::scopeSchemaVersion(u"guest"_s)), Value(4));
    box->close();

    // A later call starts over and succeeds once the runner works.
    initializer = nullptr;
    config.runMigrations = [r = runner](DatabaseMigrationRunRequest request) { return r->run(std::move(request)); };
    initialize();
    EXPECT_EQ(meta(DatabaseKeys::scopeMigrationStatus(u"guest"_s)), Value(u"completed"_s));
    EXPECT_FALSE(meta(DatabaseKeys::scopeMigrationError(u"guest"_s)));
}

TEST_F(DatabaseInitializerTest, SpecificFailures_PassThroughTheirOwnType)
{
    // A scope recorded by a newer version.
    initEngine();
    // Version 9 is above the current 7. Start-up must refuse it with the migration type instead of
    // the general notInitialized that a broken runner gives.
    vorrel->openBox(metadataName)->put(DatabaseKeys::scopeSchemaVersion(u"guest"_s), 9);
    vorrel->box(metadataName)->close();
    initializer = makeInitializer();
    AppDatabaseException error = failureOf([&] { testing::waitFor(initializer->initialize()); });
    EXPECT_EQ(error.type(), DatabaseFailureType::migration);
    EXPECT_EQ(error.message(), u"Account database downgrade is not supported: 9 → 7."_s);
    EXPECT_EQ(error.operation(), u"migrate account database scope"_s);

    // Boxes written under another store key.
    restart();
    // The version 9 recorded above would stop each further start, so it is removed through the
    // engine alone. The folder must be the one from the config, or another store would be edited.
    vorrel->init(dir.filePath(config.storageFolderName));
    vorrel->openBox(metadataName)->deleteKey(DatabaseKeys::scopeSchemaVersion(u"guest"_s));
    vorrel->box(metadataName)->close();
    initialize();
    scopeBox(guest, u"vevuvi_notes"_s)->put(u"n1"_s, u"secret"_s);
    // The notes were written under the default test key, and testKey(9) gives a different one. The
    // next start meets the mismatch while opening boxes and must leave none of them open.
    restart(std::make_shared<boxstore::VorrelAesCipher>(QByteArrayView(testKey(9))));
    initializer = makeInitializer();
    error = failureOf([&] { testing::waitFor(initializer->initialize()); });
    EXPECT_EQ(error.type(), DatabaseFailureType::encryption);
    EXPECT_EQ(openScopeBoxCount(guest), 0);
}

TEST_F(DatabaseInitializerTest, Switch_MovesBetweenScopesAndKeepsTheirDataApart)
{
    initialize();
    scopeBox(guest, tasksName)->put(u"g"_s, u"guest task"_s);
    // This handle is kept across the switch to the same scope. If the switch closed and reopened
    // the boxes, this one would no longer report itself open.
    const auto guestTasks = scopeBox(guest, tasksName);

    testing::waitFor(initializer->switchScope(guest));
    EXPECT_TRUE(guestTasks->isOpen()) << "switching to the settled scope closes nothing";

    testing::waitFor(initializer->switchScope(account));
    EXPECT_EQ(scopes->activeScope(), account);
    EXPECT_FALSE(scopes->isSwitching());
    EXPECT_EQ(openScopeBoxCount(guest), 0);
    EXPECT_EQ(openScopeBoxCount(account), DatabaseBoxes::all().size() - 1);
    // The database takes the plain box name and resolves it to the active scope, so the same name
    // that held the guest's task now leads to an empty account box.
    EXPECT_TRUE(database->isEmpty(tasksName));
    EXPECT_EQ(meta(DatabaseKeys::scopeSchemaVersion(account.scopeId())), Value(7));
    database->put(tasksName, u"a"_s, u"account task"_s);

    testing::waitFor(initializer->switchScope(guest));
    EXPECT_EQ(database->keys(tasksName), ValueList{Value(u"g"_s)});
}

// While a start holds the first-frame gate no record box of a scope opens with it; a scope left
// meanwhile never opens them, the scope open when the gate opens opens them all.
TEST_F(DatabaseInitializerTest, HeldGate_TheRecordBoxesOpenOnceItOpensForTheScopeThenOpen)
{
    const qsizetype recordBoxes = DatabaseBoxes::all().size() - 1;
    // Both scopes known (a scope's first open looks into every record box).
    initialize();
    testing::waitFor(initializer->switchScope(account));
    testing::waitFor(initializer->switchScope(guest));
    FirstFrameGate &gate = FirstFrameGate::shared();
    gate.hold(std::chrono::seconds(60));
    const auto reopen = qScopeGuard([&] { gate.open(); });

    testing::waitFor(initializer->switchScope(account));
    EXPECT_EQ(openScopeBoxCount(account), 0);
    testing::waitFor(initializer->switchScope(guest));
    EXPECT_EQ(openScopeBoxCount(account), 0);
    EXPECT_EQ(openScopeBoxCount(guest), 0);
    // The waiting boxes open inside this call, which is why the counts below are checked without
    // waiting. The guard calls open() a second time at the end.
    gate.open();
    EXPECT_EQ(openScopeBoxCount(account), 0);
    EXPECT_EQ(openScopeBoxCount(guest), recordBoxes);

    // With the gate open they open with their scope.
    testing::waitFor(initializer->switchScope(account));
    EXPECT_EQ(openScopeBoxCount(guest), 0);
    EXPECT_EQ(openScopeBoxCount(account), recordBoxes);
}

// A late box read before the gate opens opens then, for the active scope only, with what it
// holds; the sync state stays closed to such reads until the gate opens.
TEST_F(DatabaseInitializerTest, HeldGate_ALateRecordBoxOpensWhenReadTheSyncStateDoesNot)
{
    const QString notes = u"vevuvi_notes"_s;
    const QString queue = QString::fromUtf16(DatabaseBoxes::syncQueue);
    FirstFrameGate &gate = FirstFrameGate::shared();
    initialize();
    testing::waitFor(initializer->switchScope(account));
    // Written before the gate is held, so the later read has to fetch the note from a box that the
    // switch to the guest scope has closed.
    database->put(notes, u"n1"_s, u"kept note"_s, true);
    testing::waitFor(initializer->switchScope(guest));

    gate.hold(std::chrono::seconds(60));
    const auto reopen = qScopeGuard([&] { gate.open(); });
    testing::waitFor(initializer->switchScope(account));
    EXPECT_FALSE(vorrel->isBoxOpen(account.physicalBoxName(notes)));
    // The read itself opens the box, which the checks around it show by going from closed to open.
    EXPECT_EQ(database->get<QString>(notes, u"n1"_s), std::optional<QString>(u"kept note"_s));
    EXPECT_TRUE(vorrel->isBoxOpen(account.physicalBoxName(notes)));
    EXPECT_FALSE(vorrel->isBoxOpen(guest.physicalBoxName(notes)));
    // The queue box does not open on demand. While the gate is held a lookup fails with
    // boxNotOpen, and the same lookup succeeds after gate.open().
    const AppDatabaseException closed = failureOf([&] { database->box(queue); });
    EXPECT_EQ(closed.type(), DatabaseFailureType::boxNotOpen);

    gate.open();
    EXPECT_TRUE(database->box(queue)->isOpen());
    EXPECT_EQ(openScopeBoxCount(account), DatabaseBoxes::all().size() - 1);
}

TEST_F(DatabaseInitializerTest, FailingBeforeStep_ReopensThePreviousScope)
{
    initialize();
    bool lookupFailedDuringSwitch = false;
    bool metadataUsableDuringSwitch = false;
    // The closure is a named local because a coroutine lambda reaches its captures through the
    // closure object, which must live until the task has ended. Findings go into flags, since an
    // ASSERT macro uses a plain return and cannot stand in a coroutine.
    auto step = [&]() -> QCoro::Task<void> {
        try {
            database->box(tasksName);
        } catch (const AppDatabaseException &error) {
            lookupFailedDuringSwitch = error.type() == DatabaseFailureType::notInitialized && error.recoverable();
        }
        metadataUsableDuringSwitch = database->box(metadataName)->isOpen();
        throw StateError(u"before step broke"_s);
        co_return;
    };
    const AppDatabaseException error = failureOf([&] { testing::waitFor(initializer->switchScope(account, step)); });
    EXPECT_EQ(error.type(), DatabaseFailureType::notInitialized);
    EXPECT_EQ(error.operation(), u"switch account database scope"_s);
    // Stops here on an empty cause, because rethrowing a null exception_ptr is undefined
    // behaviour.
    ASSERT_TRUE(error.cause());
    EXPECT_THROW(std::rethrow_exception(error.cause()), StateError);
    EXPECT_TRUE(lookupFailedDuringSwitch);
    EXPECT_TRUE(metadataUsableDuringSwitch);

    EXPECT_EQ(scopes->activeScope(), guest);
    EXPECT_FALSE(scopes->isSwitching());
    EXPECT_EQ(openScopeBoxCount(account), 0);
    EXPECT_EQ(openScopeBoxCount(guest), DatabaseBoxes::all().size() - 1);
    // The put would throw if the lookup still behaved as it does during a switch, so it shows that
    // the guest scope is settled again.
    database->put(tasksName, u"t"_s, u"still usable"_s);
}

TEST_F(DatabaseInitializerTest, FailingMigration_ReopensThePreviousScope)
{
    initialize();
    // Version 8 is one above the current 7, so the switch fails on the account's version check and
    // has to bring the guest boxes back.
    metadata()->put(DatabaseKeys::scopeSchemaVersion(account.scopeId()), 8);
    const AppDatabaseException error = failureOf([&] { testing::waitFor(initializer->switchScope(account)); });
    EXPECT_EQ(error.type(), DatabaseFailureType::migration);
    EXPECT_EQ(error.message(), u"Account database downgrade is not supported: 8 → 7."_s);
    EXPECT_EQ(scopes->activeScope(), guest);
    EXPECT_EQ(openScopeBoxCount(account), 0);
    EXPECT_EQ(openScopeBoxCount(guest), DatabaseBoxes::all().size() - 1);
}

TEST_F(DatabaseInitializerTest, LegacyCopy_FillsEmptyBoxesOnlyAndLeavesThePlainLayout)
{
    initEngine();
    writeLegacyBox(tasksName, {{u"t1"_s, u"a"_s}, {u"t2"_s, u"b"_s}});
    writeLegacyBox(u"vevuvi_notes"_s, {{7, u"encrypted note"_s}});
    writeLegacyBox(goalsName, {{u"g1"_s, u"x"_s}, {u"g2"_s, u"y"_s}});
    const auto otherKey = std::make_shared<boxstore::VorrelAesCipher>(QByteArrayView(testKey(3)));
    // This box is written under testKey(3), not the key of the config, so the copy cannot read it
    // and must go on with the other boxes.
    writeLegacyBox(u"vevuvi_preferences"_s, {{u"p"_s, u"other key"_s}}, otherKey);
    initialize();

    auto step = [&, this]() -> QCoro::Task<void> {
        // The step already reaches the account's boxes directly, although the switch is not
        // finished. This record makes the goals box non-empty, so g1 and g2 must not be copied
        // into it.
        scopeBox(account, goalsName)->put(u"mine"_s, u"kept"_s);
        initializer->copyLegacyUnscopedDataInto(account);
        co_return;
    };
    testing::waitFor(initializer->switchScope(account, step));

    EXPECT_EQ(database->keys(tasksName), (ValueList{Value(u"t1"_s), Value(u"t2"_s)}));
    // The record has the integer key 7, which has to come through the copy as an integer and not
    // as text.
    EXPECT_EQ(database->get(u"vevuvi_notes"_s, 7), Value(u"encrypted note"_s));
    EXPECT_EQ(database->keys(goalsName), ValueList{Value(u"mine"_s)});
    EXPECT_TRUE(database->isEmpty(u"vevuvi_preferences"_s)) << "a box under another key is skipped";
    for (const QString &plain : {tasksName, goalsName, u"vevuvi_notes"_s, u"vevuvi_preferences"_s})
        EXPECT_FALSE(vorrel->isBoxOpen(plain)) << plain.toStdString();

    // The skipped box must still open under its own key, and the copied tasks box must still hold
    // both records, since the copy leaves its source in place.
    EXPECT_EQ(vorrel->openBox(u"vevuvi_preferences"_s, otherKey)->get(u"p"_s), Value(u"other key"_s));
    EXPECT_EQ(vorrel->openBox(tasksName)->length(), 2);
}

} // namespace
} // namespace vevuvi
