#pragma once

#include "core/backup/backup_artifact_store.h"

#include <memory>

namespace vevuvi {

class AppDatabase;

// Artifacts as records "artifact:<id>" of the version-history box of the active scope.
// Listing skips other keys and values that are not maps; a record that does not decode is
// skipped and logged, so one damaged record never stops listing or pruning.
class VorrelBackupArtifactStore final : public BackupArtifactStore {
public:
    explicit VorrelBackupArtifactStore(std::shared_ptr<AppDatabase> database);

    void save(const BackupArtifact &artifact) override;
    QList<BackupArtifact> list() const override;
    bool deleteArtifact(const QString &artifactId) override;
    int prune(int keepLatest, const DateTime &olderThan) override;

private:
    std::shared_ptr<AppDatabase> _database;
};

} // namespace vevuvi
