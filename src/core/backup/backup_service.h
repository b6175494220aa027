#pragma once

#include "core/backup/backup_artifact.h"
#include "core/backup/backup_options.h"
#include "core/backup/standard_backup_value_codec.h"
#include "core/shared/value.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class AppDatabase;
class ClockService;
class EncryptionService;
class UuidService;

// Turns the boxes of the active data scope into one backup container and reads it back.
//
// Container: {"format", "containerVersion": 1, "id", "createdAt", "backupVersion",
// "protection", "checksum", "payload"}, the payload being the payload JSON text itself, or
// its AES-GCM envelope under the content key for deviceKey. The checksum is the padded
// Base64url SHA-256 of the payload text before protection.
// Payload: {"format", "backupVersion", "databaseSchemaVersion", "packageName", "createdAt",
// "boxes": {box: [{"key", "value"}…] by box name, entries ordered by the key's JSON text},
// "metadata"}.
//
// Every failure is a BackupException.
class BackupService {
public:
    static constexpr const char16_t *format = u"com.qorin.vevuvi.backup";
    static constexpr const char16_t *packageName = u"com.qorin.vevuvi";
    static constexpr int containerVersion = 1;
    // The store's schema version written into every payload.
    static constexpr int databaseSchemaVersion = 7;
    static constexpr qsizetype maxMetadataEntries = 64;
    // The metadata-box key of the last successful backup's creation time.
    static constexpr const char16_t *lastSuccessfulAtKey = u"backup.last_successful_at";
    // Bound into every AES-GCM seal of a payload.
    static const QByteArray payloadAssociatedData;

    BackupService(std::shared_ptr<AppDatabase> database, std::shared_ptr<EncryptionService> encryption,
                  std::shared_ptr<ClockService> clock, std::shared_ptr<UuidService> uuids,
                  StandardBackupValueCodec codec = {});

    // Reads every selected box and builds the artifact; on success records its creation
    // time in the metadata box, and only then. A backup that holds a box the store keeps
    // encrypted is always protected with the device key, whatever `options` asks.
    QCoro::Task<BackupArtifact> createBackup(BackupOptions options);

    // The validated payload of the artifact.
    QCoro::Task<ValueMap> decodeArtifact(BackupArtifact artifact);

    // The artifact's boxes and their entry counts. A payload whose "createdAt",
    // "backupVersion" or "databaseSchemaVersion" does not read fails with the plain
    // TypeError or FormatError.
    QCoro::Task<BackupSummary> inspect(BackupArtifact artifact);

private:
    QCoro::Task<BackupArtifact> build(BackupOptions options);
    QCoro::Task<ValueMap> decode(BackupArtifact artifact);
    QStringList resolveBoxes(const BackupOptions &options) const;
    Value encodeBox(const QString &boxName) const;

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<EncryptionService> _encryption;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<UuidService> _uuids;
    StandardBackupValueCodec _codec;
};

} // namespace vevuvi
