#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QString>

#include <optional>

namespace vevuvi {

// What the engine knows of one synced record beyond the record itself.
struct SyncMetadata {
    QString entityType;
    QString entityId;
    qint64 localVersion = 1;
    std::optional<qint64> remoteVersion;
    DateTime updatedAt;
    std::optional<DateTime> lastSyncedAt;
    // SHA-256 hex of the record's canonical JSON as the server last confirmed it.
    std::optional<QString> lastSyncedHash;
    bool isDirty = true;
    bool isDeleted = false;

    // entityType "::" entityId.
    QString storageKey() const;

    // Confirmed by the server: the given times and deleted flag, the remote version when
    // given (else kept), not dirty; local version and hash kept.
    SyncMetadata confirmed(std::optional<qint64> version, const DateTime &syncedAt, bool deleted) const;

    ValueMap toMap() const;
    // FormatError without the required fields.
    static SyncMetadata fromMap(const ValueMap &map);

    bool operator==(const SyncMetadata &other) const;
};

// How far the pull has read the server's change feed of one user.
struct SyncCursorState {
    QString userId;
    qint64 cursor = 0;
    qint64 snapshotRevision = 0;

    ValueMap toMap() const;
    static SyncCursorState fromMap(const ValueMap &map);
    bool operator==(const SyncCursorState &other) const = default;
};

} // namespace vevuvi
