/*
 * Plain value types carry the sync protocol between JSON and the engine. The server's answers come
 * in through the static fromJson functions, while RemoteSyncMutation goes the other way and leaves
 * through toJson. A change or a result has both a version and a revision, and the two must not be
 * swapped: a retry after a conflict is based on the version.
 */
#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// The answers of the sync endpoints, read strictly: the first missing or malformed field
// fails with a FormatError.

struct RemoteSyncState {
    // The zeros are what a default-built state holds, not fallbacks for fields an answer lacks.
    qint64 currentRevision = 0;
    qint64 activePayloadBytes = 0;
    qint64 maxActivePayloadBytes = 0;
    qint64 recordCount = 0;
    qint64 maxRecordCount = 0;
    qint64 maxBatchMutations = 0;
    qint64 maxPullLimit = 0;

    static RemoteSyncState fromJson(const Value &json);
};

struct RemoteSyncChange {
    QString entityType;
    QString recordId;
    qint64 version = 0;
    qint64 revision = 0;
    qint64 schemaVersion = 0;
    bool deleted = false;
    // No payload and an empty payload are different values, so test for one before reading it.
    std::optional<ValueMap> payload;
    // UTC.
    DateTime updatedAt;

    static RemoteSyncChange fromJson(const Value &json);
};

struct RemoteSyncPullResponse {
    QList<RemoteSyncChange> changes;
    qint64 snapshotRevision = 0;
    qint64 nextCursor = 0;
    bool hasMore = false;

    static RemoteSyncPullResponse fromJson(const Value &json);
};

struct RemoteSyncMutation {
    QString mutationId;
    QString entityType;
    QString recordId;
    // "upsert" or "delete".
    QString operation;
    qint64 baseVersion = 0;
    // Upserts only.
    std::optional<qint64> schemaVersion;
    std::optional<ValueMap> payload;

    // The match is exact and case-sensitive, so an empty or unknown operation counts as not a
    // delete.
    bool isDelete() const { return operation == u"delete"; }
    // The keys in protocol order; a delete has exactly five.
    ValueMap toJson() const;
};

struct RemoteSyncMutationResult {
    QString mutationId;
    QString entityType;
    QString recordId;
    QString status;
    bool replayed = false;
    bool noChange = false;
    qint64 serverVersion = 0;
    qint64 serverRevision = 0;
    bool deleted = false;
    std::optional<qint64> schemaVersion;
    std::optional<ValueMap> serverPayload;

    // Any status other than these two texts makes both tests false, so "not applied" does not mean
    // "conflict".
    bool isApplied() const { return status == u"applied"; }
    bool isConflict() const { return status == u"conflict"; }

    static RemoteSyncMutationResult fromJson(const Value &json);
};

struct RemoteSyncPushResponse {
    QList<RemoteSyncMutationResult> results;
    qint64 currentRevision = 0;
    qint64 activePayloadBytes = 0;
    qint64 recordCount = 0;

    static RemoteSyncPushResponse fromJson(const Value &json);
};

// The strict readers the models share.
namespace sync_wire {
qint64 requiredInt(const ValueMap &map, const QString &key);
// The optional lets a caller tell an absent number from a real 0.
std::optional<qint64> optionalInt(const ValueMap &map, const QString &key);
QString requiredText(const ValueMap &map, const QString &key);
std::optional<ValueMap> optionalObject(const ValueMap &map, const QString &key);
} // namespace sync_wire

} // namespace vevuvi
