/*
 * Drives the version history service against the fixture's database and compares the stored record
 * with the entry that record() returns. The fixture supplies the database, clock and id source, so
 * time and ids are fixed, except in the sorting test, which takes real ids. Each entry goes into
 * one box under a key made of "history:" and its id, and the tests use that key to read it back.
 * The last test puts the store into a scope switch first, so that the write itself fails.
 */
#include "backup_store_fixture.h"

#include "core/backup/version_history_service.h"
#include "core/errors/app_database_exception.h"
#include "core/shared/uuid_service.h"

using namespace vevuvi;
using namespace vevuvi::testing;
using namespace Qt::StringLiterals;

namespace {

const QString kHistory = u"vevuvi_version_history"_s;

class VersionHistoryServiceTest : public BackupStoreFixture {
protected:
    // Initialised after the base fixture, whose database, clock and uuids it is built from.
    VersionHistoryService history{database, clock, uuids};
};

TEST_F(VersionHistoryServiceTest, Record_StoresTheEntryInItsStoredForm)
{
    const BackupVersionRecord entry = history.record(
        VersionHistoryStatus::succeeded,
        {.artifactId = u" art-1 "_s, .checksum = u"sum"_s, .sizeBytes = 1200, .entryCount = 5, .boxCount = 70});

    EXPECT_EQ(entry.id, u"00000000-0000-7000-8000-000000000001"_s);
    const ValueMap stored = database->get<ValueMap>(kHistory, u"history:"_s + entry.id).value();
    // Compared as a list, so the order of the keys counts as well as their names.
    EXPECT_EQ(stored.keys(),
              (ValueList{u"kind"_s, u"id"_s, u"action"_s, u"status"_s, u"recordedAt"_s, u"artifactId"_s, u"checksum"_s,
                         u"sizeBytes"_s, u"entryCount"_s, u"boxCount"_s, u"message"_s, u"metadata"_s}));
    // The padded id comes back trimmed, and the unset message is kept as a null value under its
    // key instead of being left out. The call passes no action or metadata; the service fills in
    // both.
    const ValueMap expected{
        {u"kind"_s, u"backupVersionRecord"_s},
        {u"id"_s, entry.id},
        {u"action"_s, u"backupCreated"_s},
        {u"status"_s, u"succeeded"_s},
        {u"recordedAt"_s, u"2024-03-24T10:15:30.500Z"_s},
        {u"artifactId"_s, u"art-1"_s},
        {u"checksum"_s, u"sum"_s},
        {u"sizeBytes"_s, 1200},
        {u"entryCount"_s, 5},
        {u"boxCount"_s, 70},
        {u"message"_s, Value()},
        {u"metadata"_s, ValueMap{{u"automatic"_s, true}}},
    };
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(entry.toMap(), expected);
}

TEST_F(VersionHistoryServiceTest, Record_NormalisesBlankTextsAndNegativeCounts)
{
    // Empty, tab-only and space-only texts all end up as null, and -1, -2 and -3 as 0.
    const BackupVersionRecord entry = history.record(VersionHistoryStatus::failed, {.artifactId = u""_s,
                                                                                    .checksum = u"\t"_s,
                                                                                    .message = u"   "_s,
                                                                                    .sizeBytes = -1,
                                                                                    .entryCount = -2,
                                                                                    .boxCount = -3});
    const ValueMap stored = database->get<ValueMap>(kHistory, entry.storageKey()).value();
    EXPECT_EQ(stored.value(u"status"_s), Value(u"failed"_s));
    for (const QString &key : {u"artifactId"_s, u"checksum"_s, u"message"_s})
        EXPECT_TRUE(stored.value(key).isNull()) << key.toStdString();
    for (const QString &key : {u"sizeBytes"_s, u"entryCount"_s, u"boxCount"_s})
        EXPECT_EQ(stored.value(key), Value(0)) << key.toStdString();
}

TEST_F(VersionHistoryServiceTest, Record_IdsMadeLaterSortAfterEarlierOnes)
{
    // The process's real time-ordered ids, a millisecond apart.
    VersionHistoryService real(database, clock, DefaultUuidService::shared());
    QStringList ids;
    for (int i = 0; i < 3; ++i) {
        ids.append(real.record(VersionHistoryStatus::succeeded).id);
        const qint64 start = QDateTime::currentMSecsSinceEpoch();
        // Spins until the wall clock shows another millisecond, so that the next id gets a
        // different time part.
        while (QDateTime::currentMSecsSinceEpoch() == start) {
        }
    }
    QStringList sorted = ids;
    sorted.sort();
    EXPECT_EQ(ids, sorted);
    // removeDuplicates() returns how many it removed. Equal ids would pass the sort check above,
    // so this one is needed to show that they differ.
    EXPECT_EQ(ids.removeDuplicates(), 0);
}

TEST_F(VersionHistoryServiceTest, Record_FailsWithTheStoreError)
{
    // With a scope switch begun the store refuses the write, and record() lets that exception
    // through to its caller.
    scopes->beginSwitch();
    EXPECT_THROW(history.record(VersionHistoryStatus::succeeded), AppDatabaseException);
}

} // namespace
