/*
 * Builds one history entry from a status and optional details, stamps it with a fresh id and the
 * current UTC time, and writes it to the version-history box. The id, clock and store are injected
 * services, and no entry is cached here. The entry is returned only after the write.
 */
#include "core/backup/version_history_service.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/extensions/text_helpers.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

VersionHistoryService::VersionHistoryService(std::shared_ptr<AppDatabase> database, std::shared_ptr<ClockService> clock,
                                             std::shared_ptr<UuidService> uuids)
    : _database(std::move(database)), _clock(std::move(clock)), _uuids(std::move(uuids))
{
}

BackupVersionRecord VersionHistoryService::record(VersionHistoryStatus status, VersionRecordDetails details)
{
    BackupVersionRecord entry;
    entry.id = _uuids->generateSortable();
    entry.recordedAt = _clock->utcNow().toUtc();
    entry.status = status;
    entry.artifactId = trimmedOrNone(details.artifactId);
    entry.checksum = trimmedOrNone(details.checksum);
    entry.message = trimmedOrNone(details.message);
    entry.sizeBytes = std::max<qint64>(details.sizeBytes, 0);
    entry.entryCount = std::max<qint64>(details.entryCount, 0);
    entry.boxCount = std::max<qint64>(details.boxCount, 0);
    entry.metadata = ValueMap{{u"automatic"_s, true}};
    // If the write throws, the caller gets the exception and no entry. The storage key depends on
    // the id, so the id must be set before this.
    _database->put(QString::fromUtf16(DatabaseBoxes::versionHistory), entry.storageKey(), entry.toMap(), true);
    return entry;
}

} // namespace vevuvi
