#pragma once

#include "core/backup/backup_version_record.h"

#include <memory>
#include <optional>

namespace vevuvi {

class AppDatabase;
class ClockService;
class UuidService;

// What a history entry tells besides its status.
struct VersionRecordDetails {
    std::optional<QString> artifactId;
    std::optional<QString> checksum;
    std::optional<QString> message;
    qint64 sizeBytes = 0;
    qint64 entryCount = 0;
    qint64 boxCount = 0;
};

// The log of backup outcomes, kept under "history:<id>" in the version-history box.
class VersionHistoryService {
public:
    static constexpr qsizetype maxMetadataEntries = 50;

    VersionHistoryService(std::shared_ptr<AppDatabase> database, std::shared_ptr<ClockService> clock,
                          std::shared_ptr<UuidService> uuids);

    // Builds the entry (texts trimmed, blank ones absent; negative counts as 0; metadata
    // {"automatic": true}), stores it durably and returns it. Fails only with the store's
    // error.
    BackupVersionRecord record(VersionHistoryStatus status, VersionRecordDetails details = {});

private:
    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<UuidService> _uuids;
};

} // namespace vevuvi
