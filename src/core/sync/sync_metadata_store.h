#pragma once

#include "core/sync/sync_metadata.h"

#include <QList>
#include <QSet>

#include <optional>

namespace vevuvi {

class SyncMetadataStore {
public:
    virtual ~SyncMetadataStore() = default;
    virtual std::optional<SyncMetadata> get(const QString &entityType, const QString &entityId) const = 0;
    virtual void save(const SyncMetadata &metadata) = 0;
    // save of each, in order.
    virtual void saveAll(const QList<SyncMetadata> &records)
    {
        for (const SyncMetadata &metadata : records)
            save(metadata);
    }
    // Every record that decodes, in key order.
    virtual QList<SyncMetadata> all() const = 0;
    // The records of these entity types that decode, in key order.
    virtual QList<SyncMetadata> allOf(const QSet<QString> &entityTypes) const
    {
        QList<SyncMetadata> result;
        for (const SyncMetadata &metadata : all()) {
            if (entityTypes.contains(metadata.entityType))
                result.append(metadata);
        }
        return result;
    }
};

class SyncCursorStore {
public:
    virtual ~SyncCursorStore() = default;
    // The user's stored cursor, else a fresh one at 0 (nothing written).
    virtual SyncCursorState read(const QString &userId) const = 0;
    // ArgumentError "Invalid sync cursor state." for a blank user or a negative cursor.
    virtual void save(const SyncCursorState &state) = 0;
};

} // namespace vevuvi
