#pragma once

#include "core/backup/backup_artifact.h"
#include "core/shared/value.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

namespace vevuvi {

// What a backup covers and how it is protected.
struct BackupOptions {
    // Every catalogued box when absent.
    std::optional<QSet<QString>> includeBoxes;
    QSet<QString> excludeBoxes;
    BackupProtection protection = BackupProtection::none;
    // Extra facts written into the payload (text keys).
    ValueMap metadata;
};

// The boxes of a decoded backup and their entry counts.
struct BackupSummary {
    QString backupId;
    QMap<QString, qint64> entryCounts;

    qint64 totalEntries() const
    {
        qint64 total = 0;
        for (qint64 count : entryCounts)
            total += count;
        return total;
    }
};

} // namespace vevuvi
