/*
 * Seeds a few boxes with values, has the service turn them into a backup artifact, and checks
 * either the exact text produced or the error raised when that artifact is altered. An artifact
 * carries its facts twice, once in its own fields and once in a JSON container whose payload is
 * again JSON text, so the tests unwrap two layers and the tampering helpers choose which layer to
 * disturb. Most expectations rest on the fixture's standing clock, predictable ids and fixed key.
 * The last test needs no store and covers version parsing and comparison alone.
 */
#include "backup_store_fixture.h"

#include "core/backup/backup_scheduler.h"
#include "core/backup/backup_version.h"
#include "core/errors/app_database_exception.h"
#include "core/shared/json.h"

#include <QCryptographicHash>

#include <cmath>
#include <functional>
#include <limits>

using namespace vevuvi;
using namespace vevuvi::testing;
using namespace Qt::StringLiterals;

namespace {

// Logical box names, as the database facade takes them. The fixture opens the physical boxes under
// names derived from these for the guest scope.
const QString kTasks = u"vevuvi_tasks"_s;
const QString kCache = u"vevuvi_cache"_s;
const QString kBudget = u"vevuvi_budget_transactions"_s;
const QString kMetadata = u"vevuvi_database_metadata"_s;

// Leaves excludeBoxes untouched, so the selection is exactly the named boxes. The default
// protection is none, which lets a test see whether the service raises it on its own.
BackupOptions only(QSet<QString> boxes, BackupProtection protection = BackupProtection::none)
{
    BackupOptions options;
    options.includeBoxes = std::move(boxes);
    options.protection = protection;
    return options;
}

// Recomputes the checksum independently of the service: SHA-256 over the UTF-8 bytes, then
// URL-safe Base64. Trailing padding is kept, because Qt drops it only when asked to.
QString sha256Base64Url(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64(QByteArray::Base64UrlEncoding));
}

class BackupServiceTest : public BackupStoreFixture {
protected:
    // The tasks box mixes text and integer keys, and values that plain JSON cannot carry: a
    // date-time, bytes and NaN. Later tests depend on these counts, four tasks and one cache
    // entry, and on the title "Write".
    void SetUp() override
    {
        database->put(kTasks, u"t1"_s,
                      ValueMap{{u"title"_s, u"Write"_s}, {u"done"_s, false}, {u"due"_s, DateTime::utc(2024, 3, 1, 8)}});
        // These three bytes encode to "aGk_". The last sextet is 63, which is "_" in the URL-safe
        // alphabet and "/" in the ordinary one, so the value shows which alphabet is used.
        database->put(kTasks, 9, Value::bytes("hi?"));
        database->put(kTasks, 10, std::numeric_limits<double>::quiet_NaN());
        database->put(kTasks, u"a"_s, 1.5);
        database->put(kCache, u"greeting"_s, u"سلام"_s);
    }

    // Waits for the asynchronous call and lets its exception come through, which is what allows
    // create to be used inside expectThrows.
    BackupArtifact create(BackupOptions options)
    {
        return vevuvi::testing::waitFor(service->createBackup(std::move(options)));
    }
    ValueMap decode(const BackupArtifact &artifact)
    {
        return vevuvi::testing::waitFor(service->decodeArtifact(artifact));
    }
    // Hands back the caught exception, so that a test can compare its code, message and cause
    // after the throw.
    BackupException decodeFailure(const BackupArtifact &artifact)
    {
        return expectThrows<BackupException>([&] { decode(artifact); });
    }

    // The artifact with its container changed; the artifact's own facts stay.
    static BackupArtifact withContainer(BackupArtifact artifact, const std::function<void(ValueMap &)> &change)
    {
        // The artifact was taken by value, so one base artifact can serve many cases without one
        // change leaking into the next.
        ValueMap container = parseJson(artifact.content).toMap();
        change(container);
        artifact.content = toJson(container);
        return artifact;
    }

    // An unprotected artifact whose payload is changed and whose checksum matches again.
    static BackupArtifact withPayload(BackupArtifact artifact, const std::function<void(ValueMap &)> &change)
    {
        ValueMap container = parseJson(artifact.content).toMap();
        // Reads the payload text directly as JSON, which works only without protection; under a
        // device key this text would be the encryption envelope.
        ValueMap payload = parseJson(container.value(u"payload"_s).toString()).toMap();
        change(payload);
        const QString text = toJson(payload);
        // The new checksum goes into both the artifact and the container, since decoding compares
        // the two and also hashes the payload. Were either left stale, decoding would stop there
        // and never reach the payload rule under test.
        artifact.checksum = sha256Base64Url(text);
        container.insert(u"payload"_s, text);
        container.insert(u"checksum"_s, artifact.checksum);
        artifact.content = toJson(container);
        return artifact;
    }

    // Initialised after the base fixture is complete, so the database, clock, ids and encryption
    // it is built from already exist.
    std::shared_ptr<BackupService> service = makeService();
};

// Pins the complete output text, so a change in member order, spacing, key order or value encoding
// fails here.
TEST_F(BackupServiceTest, Container_HoldsEveryMemberInOrderAndThePayloadText)
{
    const BackupArtifact artifact = create(only({kTasks, kCache}));

    // The first id the fixture's id service hands out; each test has its own fixture, so the count
    // starts afresh.
    const QString id = u"00000000-0000-7000-8000-000000000001"_s;
    EXPECT_EQ(artifact.id, id);
    EXPECT_EQ(artifact.createdAt, DateTime::utc(2024, 3, 24, 10, 15, 30, 500));
    // The file name uses the creation instant with hyphens in place of the colons and the dot
    // before the milliseconds.
    EXPECT_EQ(artifact.fileName, u"vevuvi-backup-2024-03-24T10-15-30-500Z.vevuvibackup"_s);
    EXPECT_EQ(artifact.protection, BackupProtection::none);
    EXPECT_EQ(artifact.sizeBytes(), artifact.content.toUtf8().size());
    // The content length counts UTF-16 units. The greeting's four letters take one unit each but
    // two bytes in UTF-8, so the byte size is larger by 4.
    EXPECT_GT(artifact.sizeBytes(), artifact.content.size()); // the Persian text is counted in bytes

    // Boxes by name; entries by the JSON text of their key: "a" < "t1" < 10 < 9.
    const QString payload =
        u"{\"format\":\"com.qorin.vevuvi.backup\",\"backupVersion\":\"1.0.0\",\"databaseSchemaVersion\":7,"
        u"\"packageName\":\"com.qorin.vevuvi\",\"createdAt\":\"2024-03-24T10:15:30.500Z\",\"boxes\":{"
        u"\"vevuvi_cache\":[{\"key\":\"greeting\",\"value\":\"سلام\"}],"
        u"\"vevuvi_tasks\":["
        u"{\"key\":\"a\",\"value\":1.5},"
        u"{\"key\":\"t1\",\"value\":{\"$type\":\"map\",\"$value\":[{\"key\":\"title\",\"value\":\"Write\"},"
        u"{\"key\":\"done\",\"value\":false},"
        u"{\"key\":\"due\",\"value\":{\"$type\":\"dateTime\",\"$value\":\"2024-03-01T08:00:00.000Z\"}}]}},"
        u"{\"key\":10,\"value\":{\"$type\":\"specialDouble\",\"$value\":\"nan\"}},"
        u"{\"key\":9,\"value\":{\"$type\":\"bytes\",\"$value\":\"aGk_\"}}]},"
        u"\"metadata\":{}}"_s;
    const QString checksum = sha256Base64Url(payload);
    // 32 hash bytes make 11 groups of four Base64 characters, the last one padded, hence 44. The
    // assertion stops the test early if the helper itself is off.
    ASSERT_EQ(checksum.size(), 44);
    EXPECT_EQ(artifact.checksum, checksum);

    const ValueMap container = parseJson(artifact.content).toMap();
    // Compares the key list as a sequence, so the order of the container's members is checked as
    // well as their presence.
    EXPECT_EQ(container.keys(), (ValueList{u"format"_s, u"containerVersion"_s, u"id"_s, u"createdAt"_s,
                                           u"backupVersion"_s, u"protection"_s, u"checksum"_s, u"payload"_s}));
    EXPECT_EQ(container.value(u"format"_s), Value(u"com.qorin.vevuvi.backup"_s));
    EXPECT_EQ(container.value(u"containerVersion"_s), Value(1));
    EXPECT_EQ(container.value(u"id"_s), Value(id));
    EXPECT_EQ(container.value(u"createdAt"_s), Value(u"2024-03-24T10:15:30.500Z"_s));
    EXPECT_EQ(container.value(u"backupVersion"_s), Value(u"1.0.0"_s));
    EXPECT_EQ(container.value(u"protection"_s), Value(u"none"_s));
    EXPECT_EQ(container.value(u"checksum"_s), Value(checksum));
    EXPECT_EQ(container.value(u"payload"_s), Value(payload));
    // Written without spaces.
    EXPECT_EQ(artifact.content, toJson(container));

    // A finished backup also records its creation time in the metadata box, in the same text form
    // as in the container.
    EXPECT_EQ(database->get(kMetadata, u"backup.last_successful_at"_s), Value(u"2024-03-24T10:15:30.500Z"_s));
}

TEST_F(BackupServiceTest, Payload_OfUnchangedDataDiffersOnlyInItsCreationTime)
{
    // The second artifact gets another id, but ids belong to the container and not to the payload.
    // The success time written by the first backup lands in the metadata box, which is outside
    // this selection.
    const BackupArtifact first = create(only({kTasks}));
    clock->advance(std::chrono::hours(1));
    const BackupArtifact second = create(only({kTasks}));
    QString a = parseJson(first.content).toMap().value(u"payload"_s).toString();
    QString b = parseJson(second.content).toMap().value(u"payload"_s).toString();
    EXPECT_NE(a, b);
    // Each creation time is replaced by the same marker, so the final comparison covers all the
    // remaining text, including the order of boxes and entries.
    a.replace(u"2024-03-24T10:15:30.500Z"_s, u"T"_s);
    b.replace(u"2024-03-24T11:15:30.500Z"_s, u"T"_s);
    EXPECT_EQ(a, b);
}

TEST_F(BackupServiceTest, Protection_IsRaisedToTheDeviceKeyWhenAnEncryptedBoxIsIncluded)
{
    // The fixture opens this box the same way as all the others, so the raised protection does not
    // come from how the box was opened.
    database->put(kBudget, u"tx1"_s, ValueMap{{u"note"_s, u"rent paid"_s}});
    const struct {
        const char *name;
        BackupOptions options;
        BackupProtection expected;
    } cases[] = {
        {"plain boxes stay unprotected", only({kTasks, kCache}), BackupProtection::none},
        {"an encrypted box raises none", only({kTasks, kBudget}), BackupProtection::deviceKey},
        {"the scheduler's selection",
         [] {
             // Only exclusions are set here. With no included boxes named, the selection is the
             // whole catalogue less the excluded ones, and that still holds an encrypted box.
             BackupOptions o;
             o.excludeBoxes = BackupScheduler::excludedBoxes();
             return o;
         }(),
         BackupProtection::deviceKey},
        {"device key is kept", only({kTasks}, BackupProtection::deviceKey), BackupProtection::deviceKey},
    };
    for (const auto &c : cases) {
        const BackupArtifact artifact = create(c.options);
        EXPECT_EQ(artifact.protection, c.expected) << c.name;
        // The container must state the raised protection too, because decoding refuses an artifact
        // whose field and container disagree.
        EXPECT_EQ(parseJson(artifact.content).toMap().value(u"protection"_s), Value(enumName(c.expected))) << c.name;
        // Every case includes the tasks box, so "Write" would show up in the content if the
        // payload were left readable. The budget note can only show up where its box is selected.
        if (c.expected == BackupProtection::deviceKey) {
            EXPECT_FALSE(artifact.content.contains(u"rent paid"_s)) << c.name;
            EXPECT_FALSE(artifact.content.contains(u"Write"_s)) << c.name;
        }
        EXPECT_NO_THROW(decode(artifact)) << c.name;
    }
}

TEST_F(BackupServiceTest, DeviceKey_DecodesOnlyUnderTheSameKey)
{
    const BackupArtifact artifact = create(only({kTasks}, BackupProtection::deviceKey));
    // Under a device key the container's payload member is still a text, but that text parses to
    // an encryption envelope, hence the two nested parses.
    const ValueMap envelope = parseJson(parseJson(artifact.content).toMap().value(u"payload"_s).toString()).toMap();
    EXPECT_EQ(envelope.keys(), (ValueList{u"v"_s, u"nonce"_s, u"cipherText"_s, u"mac"_s}));

    const ValueMap payload = decode(artifact);
    EXPECT_EQ(payload.value(u"boxes"_s).get(kTasks).toList().size(), 4);
    // The checksum covers the payload before protection.
    EXPECT_EQ(artifact.checksum, sha256Base64Url(toJson(payload)));

    // The same key in another service instance decodes; another key does not.
    EXPECT_NO_THROW(vevuvi::testing::waitFor(
        makeService(encryptionWith(std::make_shared<FixedKeyProvider>('k')))->decodeArtifact(artifact)));
    // A wrong key must end in an authentication failure, not in garbled data. The caller sees the
    // general decode error, and the precise reason stays available as its cause.
    const auto otherKey = makeService(encryptionWith(std::make_shared<FixedKeyProvider>('x')));
    const BackupException error =
        expectThrows<BackupException>([&] { vevuvi::testing::waitFor(otherKey->decodeArtifact(artifact)); });
    EXPECT_EQ(error.code(), u"backup_decode_failed"_s);
    EXPECT_EQ(error.message(), u"Failed to decode the backup artifact."_s);
    EXPECT_THROW(std::rethrow_exception(error.cause()), EncryptionAuthenticationError);
}

// Each case breaks one thing and leaves the rest intact, so the code it expects also tells which
// check catches it.
TEST_F(BackupServiceTest, Decode_RefusesChangedOrForeignContainers)
{
    const BackupArtifact artifact = create(only({kTasks}));
    ASSERT_EQ(decode(artifact).value(u"databaseSchemaVersion"_s), Value(7));

    BackupArtifact flipped = withContainer(artifact, [](ValueMap &c) {
        QString payload = c.value(u"payload"_s).toString();
        // The seeded title guarantees a match; a result of -1 could not be used as an index below.
        // Swapping one letter for another keeps the payload valid JSON, so only the hash can
        // reveal the change.
        const qsizetype at = payload.indexOf(u"Write"_s);
        payload[at] = u'w';
        c.insert(u"payload"_s, payload);
    });
    // Only the artifact's field changes while the container still says none, the reverse of the
    // container edits further down.
    BackupArtifact otherProtection = artifact;
    otherProtection.protection = BackupProtection::deviceKey;
    BackupArtifact notJson = artifact;
    // Cut off in the middle, this text fails in the parser, whose error is wrapped as a general
    // decode failure. The array below parses well and is refused for its shape, under a code of
    // its own.
    notJson.content = u"{\"format\":"_s;
    BackupArtifact array = artifact;
    array.content = u"[]"_s;

    // A changed container checksum counts as a metadata mismatch, not a checksum mismatch, because
    // it is compared with the artifact's field before the payload is judged by its hash. A missing
    // container version reads as null and appears that way in the message.
    const struct {
        const char *name;
        BackupArtifact artifact;
        QString code;
        QString message;
    } cases[] = {
        {"changed payload character", flipped, u"backup_checksum_mismatch"_s, u"Backup integrity validation failed."_s},
        {"changed container id", withContainer(artifact, [](ValueMap &c) { c.insert(u"id"_s, u"other"_s); }),
         u"backup_metadata_mismatch"_s, u"Backup artifact metadata does not match its container."_s},
        {"changed container checksum", withContainer(artifact, [](ValueMap &c) { c.insert(u"checksum"_s, u"AAAA"_s); }),
         u"backup_metadata_mismatch"_s, u"Backup artifact metadata does not match its container."_s},
        {"artifact claims another protection", otherProtection, u"backup_metadata_mismatch"_s,
         u"Backup artifact metadata does not match its container."_s},
        {"other format", withContainer(artifact, [](ValueMap &c) { c.insert(u"format"_s, u"zip"_s); }),
         u"unsupported_backup_format"_s, u"This file is not a Vevuvi backup."_s},
        {"container version 2", withContainer(artifact, [](ValueMap &c) { c.insert(u"containerVersion"_s, 2); }),
         u"unsupported_container_version"_s, u"Unsupported backup container version: 2."_s},
        {"container version missing", withContainer(artifact, [](ValueMap &c) { c.remove(u"containerVersion"_s); }),
         u"unsupported_container_version"_s, u"Unsupported backup container version: null."_s},
        {"empty payload", withContainer(artifact, [](ValueMap &c) { c.insert(u"payload"_s, u""_s); }),
         u"missing_backup_payload"_s, u"Backup payload is missing."_s},
        {"payload not a text", withContainer(artifact, [](ValueMap &c) { c.insert(u"payload"_s, ValueMap{}); }),
         u"missing_backup_payload"_s, u"Backup payload is missing."_s},
        {"container not an object", array, u"invalid_backup_container"_s, u"Backup container must be a JSON object."_s},
        {"container not JSON", notJson, u"backup_decode_failed"_s, u"Failed to decode the backup artifact."_s},
    };
    for (const auto &c : cases) {
        const BackupException error = decodeFailure(c.artifact);
        EXPECT_EQ(error.code(), c.code) << c.name;
        EXPECT_EQ(error.message(), c.message) << c.name;
    }
}

// Every change goes through withPayload, so the checksums agree and the refusal comes from the
// payload's own content.
TEST_F(BackupServiceTest, Decode_ChecksThePayloadAndItsVersion)
{
    const BackupArtifact artifact = create(only({kTasks}));
    // The inner function captures copies, because it is called long after the key and value passed
    // in here are gone.
    const auto setting = [](const QString &key, Value value) {
        return [key, value](ValueMap &p) { p.insert(key, value); };
    };
    // Versions with major number 1 are accepted, and surrounding spaces are ignored. A version of
    // the wrong type counts as missing, while a text that does not parse, such as "1.0", becomes a
    // general decode failure.
    const struct {
        const char *name;
        std::function<void(ValueMap &)> change;
        QString code; // empty: accepted
        QString message;
    } cases[] = {
        {"2.0.0", setting(u"backupVersion"_s, u"2.0.0"_s), u"unsupported_backup_version"_s,
         u"Backup version 2.0.0 is not supported."_s},
        {"0.9.0", setting(u"backupVersion"_s, u"0.9.0"_s), u"unsupported_backup_version"_s,
         u"Backup version 0.9.0 is not supported."_s},
        {"1.4.2", setting(u"backupVersion"_s, u"1.4.2"_s), QString(), QString()},
        {" 1.0.0 ", setting(u"backupVersion"_s, u" 1.0.0 "_s), QString(), QString()},
        {"1.0", setting(u"backupVersion"_s, u"1.0"_s), u"backup_decode_failed"_s,
         u"Failed to decode the backup artifact."_s},
        {"version as a number", setting(u"backupVersion"_s, 1), u"missing_backup_version"_s,
         u"Backup version is missing."_s},
        {"version missing", [](ValueMap &p) { p.remove(u"backupVersion"_s); }, u"missing_backup_version"_s,
         u"Backup version is missing."_s},
        {"format", setting(u"format"_s, u"com.qorin.other"_s), u"invalid_payload_format"_s,
         u"Decoded payload has an invalid format."_s},
        {"package", setting(u"packageName"_s, u"com.example.app"_s), u"backup_package_mismatch"_s,
         u"Backup belongs to a different application package: com.example.app."_s},
        {"schema version as text", setting(u"databaseSchemaVersion"_s, u"7"_s), u"incomplete_backup_payload"_s,
         u"Backup payload metadata is incomplete."_s},
        {"boxes as a list", setting(u"boxes"_s, ValueList{}), u"incomplete_backup_payload"_s,
         u"Backup payload metadata is incomplete."_s},
    };
    for (const auto &c : cases) {
        const BackupArtifact changed = withPayload(artifact, c.change);
        if (c.code.isEmpty()) {
            EXPECT_NO_THROW(decode(changed)) << c.name;
            continue;
        }
        const BackupException error = decodeFailure(changed);
        EXPECT_EQ(error.code(), c.code) << c.name;
        EXPECT_EQ(error.message(), c.message) << c.name;
    }

    // The unparsable version's own error is the cause.
    const BackupException error = decodeFailure(withPayload(artifact, setting(u"backupVersion"_s, u"1.0"_s)));
    // The cause is held as an exception pointer, so it has to be rethrown to learn its type and
    // message. The catch-all turns any other type into a test failure instead of an escaping
    // exception.
    try {
        std::rethrow_exception(error.cause());
    } catch (const FormatError &cause) {
        EXPECT_EQ(cause.message(), u"Invalid backup version: \"1.0\"."_s);
    } catch (...) {
        ADD_FAILURE() << "the cause is not a FormatError";
    }

    // withPayload hands its callback a map and so cannot turn the payload into a list. The payload
    // is replaced by hand here, with both checksums renewed so that decoding gets as far as the
    // shape check.
    BackupArtifact notAnObject = withPayload(artifact, [](ValueMap &) {});
    {
        ValueMap container = parseJson(notAnObject.content).toMap();
        notAnObject.checksum = sha256Base64Url(u"[1]"_s);
        container.insert(u"payload"_s, u"[1]"_s);
        container.insert(u"checksum"_s, notAnObject.checksum);
        notAnObject.content = toJson(container);
    }
    EXPECT_EQ(decodeFailure(notAnObject).code(), u"invalid_backup_payload"_s);
}

TEST_F(BackupServiceTest, Inspect_CountsTheEntriesOfEveryBox)
{
    BackupOptions options;
    options.excludeBoxes = BackupScheduler::excludedBoxes();
    const BackupArtifact artifact = create(options);

    const BackupSummary summary = vevuvi::testing::waitFor(service->inspect(artifact));
    EXPECT_EQ(summary.backupId, artifact.id);
    // Boxes without entries are counted as well. This size check is what proves it, since looking
    // up an absent box below would also give 0.
    EXPECT_EQ(summary.entryCounts.size(), DatabaseBoxes::all().size() - options.excludeBoxes.size());
    EXPECT_EQ(summary.entryCounts.value(kTasks), 4);
    EXPECT_EQ(summary.entryCounts.value(kCache), 1);
    EXPECT_EQ(summary.entryCounts.value(u"vevuvi_notes"_s), 0);
    EXPECT_FALSE(summary.entryCounts.contains(kMetadata));
    // Four tasks and one greeting; all other selected boxes are empty.
    EXPECT_EQ(summary.totalEntries(), 5);
}

// Decoding does not object to the creation time; it is read only when the summary is made. The
// errors leave inspect as they are, without the BackupException wrapping that a malformed version
// gets.
TEST_F(BackupServiceTest, Inspect_FailsPlainlyOnAPayloadCreationTimeThatDoesNotParse)
{
    BackupArtifact artifact = create(only({kTasks}));
    artifact = withPayload(artifact, [](ValueMap &p) { p.insert(u"createdAt"_s, u"yesterday"_s); });
    EXPECT_THROW(vevuvi::testing::waitFor(service->inspect(artifact)), FormatError);
    artifact = withPayload(artifact, [](ValueMap &p) { p.insert(u"createdAt"_s, 5); });
    EXPECT_THROW(vevuvi::testing::waitFor(service->inspect(artifact)), TypeError);
}

TEST_F(BackupServiceTest, Create_RefusesUnknownOrEmptySelections)
{
    // The selection is a set without a fixed order, so the message must sort the names to be
    // stable: "nope" before "zzz". The valid tasks box is not listed.
    const BackupException unknown = expectThrows<BackupException>([&] {
        create(only({kTasks, u"vevuvi_zzz"_s, u"vevuvi_nope"_s}));
    });
    EXPECT_EQ(unknown.code(), u"unknown_backup_box"_s);
    EXPECT_EQ(unknown.message(), u"Unknown backup boxes: vevuvi_nope, vevuvi_zzz."_s);

    BackupOptions nothing = only({kTasks});
    // Exclusion wins over inclusion: one box included and the same box excluded leaves nothing to
    // back up.
    nothing.excludeBoxes = {kTasks};
    const BackupException empty = expectThrows<BackupException>([&] { create(nothing); });
    EXPECT_EQ(empty.code(), u"empty_backup_scope"_s);
    EXPECT_EQ(empty.message(), u"No database boxes were selected for backup."_s);
}

TEST_F(BackupServiceTest, Create_FailureLeavesTheLastSuccessUntouched)
{
    // A marker no backup would write, so any update of the success time during the failures below
    // would show at the end.
    database->put(kMetadata, u"backup.last_successful_at"_s, u"before"_s);

    // A codec failure passes through as it is.
    database->put(u"vevuvi_notes"_s, u"n1"_s, Value::bigInt(u"12345678901234567890123"_s));
    const BackupException unsupported = expectThrows<BackupException>([&] {
        create(only({kTasks, u"vevuvi_notes"_s}));
    });
    EXPECT_EQ(unsupported.code(), u"unsupported_backup_value"_s);

    // Any other error is wrapped, with the error as its cause.
    scopes->beginSwitch();
    // The switch was begun but never finished, so creation fails with a database error. The notes
    // box is left out, which keeps the unsupported value from being the reason. Reading the
    // metadata box at the end still works in this state.
    const BackupException wrapped = expectThrows<BackupException>([&] { create(only({kTasks})); });
    EXPECT_EQ(wrapped.code(), u"backup_creation_failed"_s);
    EXPECT_EQ(wrapped.message(), u"Failed to create a backup."_s);
    // The text form names code and message only; the cause has to be asked for separately.
    EXPECT_EQ(wrapped.toString(),
              u"BackupException(code: backup_creation_failed, message: Failed to create a backup.)"_s);
    EXPECT_THROW(std::rethrow_exception(wrapped.cause()), AppDatabaseException);

    EXPECT_EQ(database->get(kMetadata, u"backup.last_successful_at"_s), Value(u"before"_s));
}

TEST(BackupVersion, ParsesComparesAndJudgesCompatibility)
{
    EXPECT_EQ(BackupVersion::parse(u" 1.4.2\n"_s), (BackupVersion{1, 4, 2}));
    EXPECT_EQ(BackupVersion::parse(u"10.0.3"_s).toString(), u"10.0.3"_s);
    // Parts compare as numbers. As text, 1.9.9 would come after 1.10.0, because "9" sorts after
    // "1".
    EXPECT_LT(BackupVersion::parse(u"1.9.9"_s), BackupVersion::parse(u"1.10.0"_s));
    // Exactly three unsigned parts in ASCII digits are accepted: no prefix, no sign, no fourth
    // part, no Persian digits. The error quotes the input as given.
    for (const QString &bad : {u"1.0"_s, u"v1.0.0"_s, u"1.0.0.0"_s, u"1.-1.0"_s, u""_s, u"۱.۰.۰"_s}) {
        try {
            BackupVersion::parse(bad);
            ADD_FAILURE() << "parsed " << bad.toStdString();
        } catch (const FormatError &error) {
            EXPECT_EQ(error.message(), u"Invalid backup version: \""_s + bad + u"\"."_s);
        }
    }
    // Compatibility follows the major number: 1.99.0 still passes, while 0.9.9 is too old and
    // 2.0.0 too new. Called without an argument, the check uses its default reference.
    const struct {
        BackupVersion version;
        BackupCompatibility expected;
    } cases[] = {
        {{0, 9, 9}, BackupCompatibility::olderThanMinimumSupported},
        {{1, 0, 0}, BackupCompatibility::compatible},
        {{1, 99, 0}, BackupCompatibility::compatible},
        {{2, 0, 0}, BackupCompatibility::newerMajorVersion},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.version.compatibilityWith(), c.expected) << c.version.toString().toStdString();
}

} // namespace
