/*
 * Keeps backup artifacts as records in the version-history box, told apart from its other records
 * by a key prefix. Listing decodes the records and sorts them newest first, and pruning relies on
 * that order to decide what stays. Every call reads or writes the database directly, with no
 * cached list.
 */
#include "core/backup/vorrel_backup_artifact_store.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/decoded_records.h"
#include "core/errors/core_error.h"
#include "core/errors/exception_info.h"

#include <QDebug>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kBox = QString::fromUtf16(DatabaseBoxes::versionHistory);
const QString kPrefix = QString::fromUtf16(BackupArtifact::storageKeyPrefix);

} // namespace

VorrelBackupArtifactStore::VorrelBackupArtifactStore(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

void VorrelBackupArtifactStore::save(const BackupArtifact &artifact)
{
    _database->put(kBox, artifact.storageKey(), artifact.toStorageMap(), true);
}

QList<BackupArtifact> VorrelBackupArtifactStore::list() const
{
    QList<BackupArtifact> artifacts = decodedRecords(
        *_database, kBox, kPrefix, &BackupArtifact::fromStorageMap, [](const QString &key, std::exception_ptr failure) {
            qWarning().noquote() << u"Skipping the unreadable backup artifact record "_s + key + u": "_s
                                        + exceptionText(failure).value_or(u"unknown error"_s);
        });
    std::stable_sort(artifacts.begin(), artifacts.end(), [](const BackupArtifact &a, const BackupArtifact &b) {
        if (!a.createdAt.isAtSameMomentAs(b.createdAt))
            return a.createdAt.isAfter(b.createdAt);
        // Equal times fall back to the id, larger first, so the order does not depend on how the
        // box lists its keys.
        return a.id > b.id;
    });
    return artifacts;
}

bool VorrelBackupArtifactStore::deleteArtifact(const QString &artifactId)
{
    const QString key = kPrefix + artifactId;
    // The lookup comes first so that the result can tell a removed record from one that was not
    // there.
    if (!_database->containsKey(kBox, key))
        return false;
    _database->deleteKey(kBox, key);
    return true;
}

int VorrelBackupArtifactStore::prune(int keepLatest, const DateTime &olderThan)
{
    if (keepLatest < 0)
        throw ArgumentError(u"keepLatest cannot be negative."_s, u"keepLatest"_s);
    const QList<BackupArtifact> artifacts = list();
    const DateTime limit = olderThan.toUtc();
    QStringList selected;
    int kept = 0;
    // An artifact must pass both tests to stay. With creation days 9, 7, 5 and 3, keepLatest 2 and
    // limit day 4, days 9 and 7 stay: 5 exceeds the count and 3 is too old. With limit day 8 only
    // day 9 stays, even though the count allows two.
    for (const BackupArtifact &artifact : artifacts) {
        if (artifact.createdAt.isBefore(limit) || kept >= keepLatest)
            selected.append(artifact.id);
        else
            ++kept;
    }
    for (const QString &id : selected)
        deleteArtifact(id);
    return int(selected.size());
}

} // namespace vevuvi
