#pragma once

#include "core/backup/backup_artifact.h"

#include <QList>

namespace vevuvi {

// Where backup artifacts are kept.
class BackupArtifactStore {
public:
    virtual ~BackupArtifactStore() = default;

    virtual void save(const BackupArtifact &artifact) = 0;
    // Newest createdAt first.
    virtual QList<BackupArtifact> list() const = 0;
    // True when the artifact was there.
    virtual bool deleteArtifact(const QString &artifactId) = 0;
    // Deletes every artifact created before `olderThan` and, of the rest, all but the newest
    // `keepLatest`; returns how many it selected. ArgumentError for a negative keepLatest.
    virtual int prune(int keepLatest, const DateTime &olderThan) = 0;
};

} // namespace vevuvi
