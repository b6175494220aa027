/*
 * Converts a backup artifact to and from its stored record and derives its storage key, file name
 * and size. toStorageMap() and fromStorageMap() are a pair, so a field name changed in one has to
 * change in the other, and records already stored keep the old name.
 */
#include "core/backup/backup_artifact.h"

#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString requiredText(const ValueMap &map, const QString &key)
{
    const Value value = map.value(key);
    if (!value.isString())
        throw TypeError(u"Backup artifact field \""_s + key + u"\" must be a String, found "_s + value.kindName()
                        + u'.');
    return value.toString();
}

} // namespace

qint64 BackupArtifact::sizeBytes() const
{
    // QString counts UTF-16 units, so the text is encoded to get bytes: "é" is one unit but two
    // bytes. The whole content is encoded on each call.
    return content.toUtf8().size();
}

QString BackupArtifact::fileNameFor(const DateTime &createdAt)
{
    QString stamp = createdAt.toUtc().toIso8601String();
    // Windows does not allow ":" in file names, and replacing "." leaves the extension's dot as
    // the only one. The time part "10:20:30.123Z" becomes "10-20-30-123Z".
    stamp.replace(u':', u'-').replace(u'.', u'-');
    return u"vevuvi-backup-"_s + stamp + u".vevuvibackup"_s;
}

QString BackupArtifact::storageKey() const
{
    return QString::fromUtf16(storageKeyPrefix) + id;
}

ValueMap BackupArtifact::toStorageMap() const
{
    ValueMap map;
    map.insert(u"kind"_s, QString::fromUtf16(storageKind));
    map.insert(u"id"_s, id);
    map.insert(u"createdAt"_s, createdAt.toUtc().toIso8601String());
    map.insert(u"content"_s, content);
    map.insert(u"checksum"_s, checksum);
    map.insert(u"protection"_s, enumName(protection));
    map.insert(u"fileName"_s, fileName);
    map.insert(u"sizeBytes"_s, sizeBytes());
    return map;
}

BackupArtifact BackupArtifact::fromStorageMap(const ValueMap &map)
{
    BackupArtifact artifact;
    artifact.id = requiredText(map, u"id"_s);
    artifact.createdAt = DateTime::parse(requiredText(map, u"createdAt"_s)).toUtc();
    artifact.content = requiredText(map, u"content"_s);
    artifact.checksum = requiredText(map, u"checksum"_s);
    artifact.fileName = requiredText(map, u"fileName"_s);
    const Value protection = map.value(u"protection"_s);
    artifact.protection =
        protection.isString() ? enumFromName(protection.toString(), BackupProtection::none) : BackupProtection::none;
    return artifact;
}

} // namespace vevuvi
