/*
 * Writes database boxes into a checksummed JSON container and reads such containers back with
 * checks at each layer. Writing goes from the choice of boxes through encoding, the payload text
 * and its checksum to optional encryption and the outer container; reading undoes these steps in
 * reverse order. Both directions must agree on the format names, the associated data and the rule
 * that the checksum covers the unencrypted payload text. The public coroutines wrap private ones,
 * so that unexpected errors gain a backup error code while a BackupException passes through
 * unchanged.
 */
#include "core/backup/backup_service.h"

#include "core/backup/backup_exception.h"
#include "core/backup/backup_version.h"
#include "core/backup/json_safe_metadata.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/errors/exception_info.h"
#include "core/security/encryption_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/json.h"
#include "core/shared/uuid_service.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kFormat = QString::fromUtf16(BackupService::format);
const QString kPackageName = QString::fromUtf16(BackupService::packageName);

// Takes the code first and the message second, the reverse of the BackupException constructor.
[[noreturn]] void fail(const QString &code, const QString &message)
{
    throw BackupException(message, code);
}

// The result refers into the map, so it may be used only while the map lives and the entry is
// unchanged.
const QString &requireText(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(key);
    if (!value || !value->isString())
        throw TypeError(u"Backup payload field \""_s + key + u"\" must be a String."_s);
    return value->toString();
}

} // namespace

// Encryption and decryption must be given the same bytes. After a change here, artifacts already
// encrypted with the device key could no longer be opened.
const QByteArray BackupService::payloadAssociatedData = QByteArrayLiteral("com.qorin.vevuvi.backup.payload.v1");

BackupService::BackupService(std::shared_ptr<AppDatabase> database, std::shared_ptr<EncryptionService> encryption,
                             std::shared_ptr<ClockService> clock, std::shared_ptr<UuidService> uuids,
                             StandardBackupValueCodec codec)
    : _database(std::move(database)),
      _encryption(std::move(encryption)),
      _clock(std::move(clock)),
      _uuids(std::move(uuids)),
      _codec(codec)
{
}

// The options are taken by value because a coroutine keeps its own copy of such a parameter; a
// reference could dangle once the coroutine has suspended.
QCoro::Task<BackupArtifact> BackupService::createBackup(BackupOptions options)
{
    try {
        // The co_await has to stay inside the try block: returning the task itself would let
        // failures after the first suspension escape the handlers below.
        co_return co_await build(std::move(options));
    } catch (const BackupException &) {
        throw;
    } catch (...) {
        throw BackupException::wrapping(u"Failed to create a backup."_s, u"backup_creation_failed"_s,
                                        std::current_exception());
    }
}

QStringList BackupService::resolveBoxes(const BackupOptions &options) const
{
    QStringList selected;
    if (options.includeBoxes) {
        // Unknown names are gathered and sorted, so one error lists them all in a steady order.
        QStringList unknown;
        for (const QString &name : *options.includeBoxes) {
            if (DatabaseBoxes::isKnown(name))
                selected.append(name);
            else
                unknown.append(name);
        }
        if (!unknown.isEmpty()) {
            unknown.sort();
            fail(u"unknown_backup_box"_s, u"Unknown backup boxes: "_s + unknown.join(u", "_s) + u'.');
        }
    } else {
        selected = DatabaseBoxes::all();
    }
    // Exclusion wins over inclusion: including a and b while excluding b leaves a. An unknown name
    // in the exclusions is no error, it just matches nothing.
    selected.removeIf([&](const QString &name) { return options.excludeBoxes.contains(name); });
    std::sort(selected.begin(), selected.end());
    if (selected.isEmpty())
        fail(u"empty_backup_scope"_s, u"No database boxes were selected for backup."_s);
    return selected;
}

Value BackupService::encodeBox(const QString &boxName) const
{
    struct Entry {
        QString keyJson;
        Value key;
        Value value;
    };
    std::vector<Entry> entries;
    const ValueList keys = _database->keys(boxName);
    entries.reserve(std::size_t(keys.size()));
    for (const Value &key : keys) {
        const std::optional<Value> value = _database->get(boxName, key);
        // A key whose value is gone by the time it is read is left out rather than failing the
        // backup.
        if (!value)
            continue;
        Value encodedKey = _codec.encode(key, boxName);
        Value encodedValue = _codec.encode(*value, boxName);
        // The text must be made before encodedKey is moved into the entry. It serves only for
        // sorting and is not written out. The order is that of text, not of numbers: 10 comes
        // before 2, because the character 1 sorts before 2.
        QString keyJson = toJson(encodedKey);
        entries.push_back({std::move(keyJson), std::move(encodedKey), std::move(encodedValue)});
    }
    // Ordinal order of the keys' JSON text, so unchanged data gives the same payload.
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return QStringView(a.keyJson).compare(b.keyJson) < 0; });
    ValueList written;
    written.reserve(qsizetype(entries.size()));
    for (Entry &entry : entries) {
        ValueMap pair;
        pair.insert(u"key"_s, std::move(entry.key));
        pair.insert(u"value"_s, std::move(entry.value));
        written.append(Value(std::move(pair)));
    }
    return Value(std::move(written));
}

QCoro::Task<BackupArtifact> BackupService::build(BackupOptions options)
{
    // Protection is judged on the boxes left after exclusion, so an encrypted box that was
    // excluded does not force the device key. A request for no protection with even one encrypted
    // box selected becomes deviceKey, and the container and artifact record that effective value,
    // not the requested one.
    const QStringList boxes = resolveBoxes(options);
    // Records of encrypted boxes never leave the store unprotected.
    BackupProtection protection = options.protection;
    if (protection == BackupProtection::none && std::any_of(boxes.begin(), boxes.end(), [](const QString &name) {
            return DatabaseBoxes::isEncrypted(name);
        }))
        protection = BackupProtection::deviceKey;

    const DateTime createdAt = _clock->utcNow().toUtc();
    const QString id = _uuids->generateSortable();
    const QString createdAtText = createdAt.toIso8601String();

    // There is no suspension point from the first box read to the finished payload text, so no
    // other coroutine on this thread can resume in between and change the data halfway.
    ValueMap boxMap;
    for (const QString &box : boxes)
        boxMap.insert(box, encodeBox(box));

    ValueMap payload;
    payload.insert(u"format"_s, kFormat);
    payload.insert(u"backupVersion"_s, BackupVersion::current.toString());
    payload.insert(u"databaseSchemaVersion"_s, databaseSchemaVersion);
    payload.insert(u"packageName"_s, kPackageName);
    payload.insert(u"createdAt"_s, createdAtText);
    payload.insert(u"boxes"_s, std::move(boxMap));
    payload.insert(u"metadata"_s, jsonSafeMetadata(options.metadata, maxMetadataEntries));
    const QString payloadText = toJson(Value(std::move(payload)));

    // Computed before encryption, so decode() has to decrypt before it can compare.
    const QString checksum = _encryption->sha256(payloadText);
    QString carried = payloadText;
    if (protection == BackupProtection::deviceKey)
        carried = co_await _encryption->encryptString(payloadText, payloadAssociatedData);

    ValueMap container;
    container.insert(u"format"_s, kFormat);
    container.insert(u"containerVersion"_s, containerVersion);
    container.insert(u"id"_s, id);
    container.insert(u"createdAt"_s, createdAtText);
    container.insert(u"backupVersion"_s, BackupVersion::current.toString());
    container.insert(u"protection"_s, enumName(protection));
    container.insert(u"checksum"_s, checksum);
    // Carried as a string and not as a nested object. Parsing the container gives back exactly the
    // characters that were hashed, whereas writing an object out again could change them.
    container.insert(u"payload"_s, carried);

    BackupArtifact artifact;
    artifact.id = id;
    artifact.createdAt = createdAt;
    artifact.content = toJson(Value(std::move(container)));
    artifact.checksum = checksum;
    artifact.protection = protection;
    artifact.fileName = BackupArtifact::fileNameFor(createdAt);

    // Written last, so a failure in an earlier step leaves the previous time in place. If this
    // write throws, the whole backup counts as failed.
    _database->put(QString::fromUtf16(DatabaseBoxes::metadata), QString::fromUtf16(lastSuccessfulAtKey), createdAtText);
    co_return artifact;
}

QCoro::Task<ValueMap> BackupService::decodeArtifact(BackupArtifact artifact)
{
    try {
        co_return co_await decode(std::move(artifact));
    } catch (const BackupException &) {
        throw;
    } catch (...) {
        throw BackupException::wrapping(u"Failed to decode the backup artifact."_s, u"backup_decode_failed"_s,
                                        std::current_exception());
    }
}

QCoro::Task<ValueMap> BackupService::decode(BackupArtifact artifact)
{
    const Value parsed = parseJson(artifact.content);
    if (!parsed.isMap())
        fail(u"invalid_backup_container"_s, u"Backup container must be a JSON object."_s);
    const ValueMap container = parsed.toMap();

    if (container.value(u"format"_s) != Value(kFormat))
        fail(u"unsupported_backup_format"_s, u"This file is not a Vevuvi backup."_s);
    const Value version = container.value(u"containerVersion"_s);
    if (version.asNumber() != std::optional<double>(containerVersion)) {
        fail(u"unsupported_container_version"_s,
             u"Unsupported backup container version: "_s + errorValueText(version) + u'.');
    }
    // Compared before the payload is touched, because the artifact's protection decides whether to
    // decrypt and its checksum is what the text is measured against. After this test both copies
    // are known to agree.
    if (container.value(u"id"_s) != Value(artifact.id) || container.value(u"checksum"_s) != Value(artifact.checksum)
        || container.value(u"protection"_s) != Value(enumName(artifact.protection)))
        fail(u"backup_metadata_mismatch"_s, u"Backup artifact metadata does not match its container."_s);
    const Value carried = container.value(u"payload"_s);
    if (!carried.isString() || carried.toString().isEmpty())
        fail(u"missing_backup_payload"_s, u"Backup payload is missing."_s);

    QString payloadText = carried.toString();
    if (artifact.protection == BackupProtection::deviceKey)
        payloadText = co_await _encryption->decryptString(payloadText, payloadAssociatedData);
    // Checked before the text is parsed, so altered payload text is rejected here and not as some
    // later structural error.
    if (!_encryption->constantTimeEquals(_encryption->sha256(payloadText).toUtf8(), artifact.checksum.toUtf8()))
        fail(u"backup_checksum_mismatch"_s, u"Backup integrity validation failed."_s);

    const Value decoded = parseJson(payloadText);
    if (!decoded.isMap())
        fail(u"invalid_backup_payload"_s, u"Decoded backup payload must be a JSON object."_s);
    ValueMap payload = decoded.toMap();

    if (payload.value(u"format"_s) != Value(kFormat))
        fail(u"invalid_payload_format"_s, u"Decoded payload has an invalid format."_s);
    const Value package = payload.value(u"packageName"_s);
    if (package != Value(kPackageName)) {
        fail(u"backup_package_mismatch"_s,
             u"Backup belongs to a different application package: "_s + errorValueText(package) + u'.');
    }
    const Value versionText = payload.value(u"backupVersion"_s);
    if (!versionText.isString())
        fail(u"missing_backup_version"_s, u"Backup version is missing."_s);
    // With the current limits 1.4.0 passes, while 0.9.0 and 2.0.0 are refused. Text that is no
    // version at all makes parse() throw a FormatError, which decodeArtifact() turns into
    // backup_decode_failed.
    if (BackupVersion::parse(versionText.toString()).compatibilityWith() != BackupCompatibility::compatible) {
        fail(u"unsupported_backup_version"_s, u"Backup version "_s + versionText.toString() + u" is not supported."_s);
    }
    // The schema version is tested for its type only; its number is not compared here.
    if (!payload.value(u"databaseSchemaVersion"_s).isInt() || !payload.value(u"boxes"_s).isMap())
        fail(u"incomplete_backup_payload"_s, u"Backup payload metadata is incomplete."_s);
    co_return payload;
}

QCoro::Task<BackupSummary> BackupService::inspect(BackupArtifact artifact)
{
    // Copied out first, because the artifact is moved away in the next step.
    const QString id = artifact.id;
    const ValueMap payload = co_await decodeArtifact(std::move(artifact));
    // decode() has checked the version, the schema version and the boxes.
    DateTime::parse(requireText(payload, u"createdAt"_s));

    BackupSummary summary;
    summary.backupId = id;
    const Value boxes = payload.value(u"boxes"_s);
    for (const ValueMap::Entry &box : boxes.toMap()) {
        // A box that is not a list is counted as 0 entries instead of failing the inspection.
        const qint64 count = box.value.isList() ? box.value.toList().size() : 0;
        summary.entryCounts.insert(box.key.isString() ? box.key.toString() : errorValueText(box.key), count);
    }
    co_return summary;
}

} // namespace vevuvi
