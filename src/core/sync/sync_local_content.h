#pragma once

#include "core/shared/value.h"

#include <QString>

#include <optional>

namespace vevuvi {

class AppDatabase;
struct SyncEntityDefinition;
struct SyncMetadata;
struct SyncOperation;

// What a synced record's box holds now, in the form a queued change carries it.
struct SyncLocalContent {
    // False when the box has no record under the id.
    bool present = false;
    // The sanitised record; none when it is absent, not a map, or not syncable.
    std::optional<ValueMap> payload;

    // Reads the record of `definition`'s box under `recordId`.
    static SyncLocalContent read(const AppDatabase &database, const SyncEntityDefinition &definition,
                                 const QString &recordId);

    // A record that is there but cannot be synced says nothing about local changes.
    bool isKnown() const { return !present || payload.has_value(); }
    // Whether `operation` would leave the server holding this content.
    bool isCarriedBy(const SyncOperation &operation) const;
    // Whether this is the content the server last confirmed; none when the metadata cannot tell.
    std::optional<bool> isSynced(const SyncMetadata &metadata) const;
};

} // namespace vevuvi
