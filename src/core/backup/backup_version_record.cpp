/*
 * Gives a logged backup outcome its storage key and its map form.
 */
#include "core/backup/backup_version_record.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString BackupVersionRecord::storageKey() const
{
    // An id of 42 gives the key history:42, so records share one prefix and differ by id.
    return QString::fromUtf16(storageKeyPrefix) + id;
}

ValueMap BackupVersionRecord::toMap() const
{
    ValueMap map;
    map.insert(u"kind"_s, QString::fromUtf16(storageKind));
    map.insert(u"id"_s, id);
    map.insert(u"action"_s, enumName(action));
    map.insert(u"status"_s, enumName(status));
    // Converted to UTC here as well, so a local time in the field still gives UTC text.
    map.insert(u"recordedAt"_s, recordedAt.toUtc().toIso8601String());
    map.insert(u"artifactId"_s, artifactId);
    map.insert(u"checksum"_s, checksum);
    map.insert(u"sizeBytes"_s, sizeBytes);
    map.insert(u"entryCount"_s, entryCount);
    map.insert(u"boxCount"_s, boxCount);
    map.insert(u"message"_s, message);
    map.insert(u"metadata"_s, metadata);
    return map;
}

} // namespace vevuvi
