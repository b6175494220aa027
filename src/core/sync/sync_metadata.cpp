/*
 * Turns the per-record sync state and the per-user pull cursor into maps and back, and derives the
 * state a record has after the server confirms it. Reading is strict about a record's identity and
 * its update time, while the other fields fall back to defaults. Times are written as UTC text and
 * compared as moments.
 */
#include "core/sync/sync_metadata.h"

#include "core/errors/core_error.h"
#include "core/shared/json_fields.h"
#include "core/sync/sync_operation.h"
#include "core/sync/sync_values.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString SyncMetadata::storageKey() const
{
    // Shares its format with SyncOperation::deduplicationKey, so the metadata of a record and its
    // queued operations have equal keys.
    return syncRecordKey(entityType, entityId);
}

// Works on a copy and leaves this object as it was; the caller has to store the result.
SyncMetadata SyncMetadata::confirmed(std::optional<qint64> version, const DateTime &syncedAt, bool deleted) const
{
    SyncMetadata result = *this;
    // Without a new version a known one survives: remoteVersion 7 stays 7 and is not cleared.
    if (version)
        result.remoteVersion = version;
    result.updatedAt = syncedAt;
    result.lastSyncedAt = syncedAt;
    result.isDeleted = deleted;
    result.isDirty = false;
    return result;
}

ValueMap SyncMetadata::toMap() const
{
    return ValueMap{
        {u"entityType"_s, entityType},
        {u"entityId"_s, entityId},
        {u"localVersion"_s, localVersion},
        {u"remoteVersion"_s, remoteVersion ? Value(*remoteVersion) : Value()},
        {u"updatedAt"_s, sync_values::isoUtc(updatedAt)},
        {u"lastSyncedAt"_s, lastSyncedAt ? Value(sync_values::isoUtc(*lastSyncedAt)) : Value()},
        {u"lastSyncedHash"_s, lastSyncedHash ? Value(*lastSyncedHash) : Value()},
        {u"isDirty"_s, isDirty},
        {u"isDeleted"_s, isDeleted},
    };
}

SyncMetadata SyncMetadata::fromMap(const ValueMap &map)
{
    // Refuses null only; blank text is not checked here.
    const auto requiredText = [&](const QString &key) {
        const Value value = map.value(key);
        if (value.isNull())
            throw FormatError(u"Sync metadata record has no \"%1\"."_s.arg(key));
        return sync_values::textOf(value);
    };
    SyncMetadata metadata;
    metadata.entityType = requiredText(u"entityType"_s);
    metadata.entityId = requiredText(u"entityId"_s);
    // Falls back to 1, the value a new SyncMetadata starts with.
    metadata.localVersion = truncatedNumberOf(map.value(u"localVersion"_s)).value_or(1);
    metadata.remoteVersion = truncatedNumberOf(map.value(u"remoteVersion"_s));
    const std::optional<DateTime> updatedAt = utcTimeOf(map.value(u"updatedAt"_s));
    if (!updatedAt)
        throw FormatError(u"Sync metadata record has no \"updatedAt\"."_s);
    metadata.updatedAt = *updatedAt;
    metadata.lastSyncedAt = utcTimeOf(map.value(u"lastSyncedAt"_s));
    const Value hash = map.value(u"lastSyncedHash"_s);
    if (!hash.isNull())
        metadata.lastSyncedHash = sync_values::textOf(hash);
    // Anything but a real bool counts as dirty, so the text "false" also gives true. A doubtful
    // record is thus treated as unsynced, not as confirmed.
    const Value dirty = map.value(u"isDirty"_s);
    metadata.isDirty = dirty.isBool() ? dirty.toBool() : true;
    const Value deleted = map.value(u"isDeleted"_s);
    metadata.isDeleted = deleted.isBool() ? deleted.toBool() : false;
    return metadata;
}

bool SyncMetadata::operator==(const SyncMetadata &other) const
{
    // Two empty times are equal, one empty time is not. Comparing has_value first also keeps *b
    // from being read while empty.
    const auto sameTime = [](const std::optional<DateTime> &a, const std::optional<DateTime> &b) {
        return a.has_value() == b.has_value() && (!a || a->isAtSameMomentAs(*b));
    };
    return entityType == other.entityType && entityId == other.entityId && localVersion == other.localVersion
           && remoteVersion == other.remoteVersion && updatedAt.isAtSameMomentAs(other.updatedAt)
           && sameTime(lastSyncedAt, other.lastSyncedAt) && lastSyncedHash == other.lastSyncedHash
           && isDirty == other.isDirty && isDeleted == other.isDeleted;
}

ValueMap SyncCursorState::toMap() const
{
    return ValueMap{{u"userId"_s, userId}, {u"cursor"_s, cursor}, {u"snapshotRevision"_s, snapshotRevision}};
}

SyncCursorState SyncCursorState::fromMap(const ValueMap &map)
{
    // Throws nothing itself: a cursor that yields no number becomes 0, where a fresh cursor
    // starts.
    SyncCursorState state;
    state.userId = sync_values::textOf(map.value(u"userId"_s));
    state.cursor = truncatedNumberOf(map.value(u"cursor"_s)).value_or(0);
    state.snapshotRevision = truncatedNumberOf(map.value(u"snapshotRevision"_s)).value_or(0);
    return state;
}

} // namespace vevuvi
