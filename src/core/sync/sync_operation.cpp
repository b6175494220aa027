/*
 * Validates queued sync operations, decides when one may be sent, and converts them to and from
 * maps. Reading a map goes through small helpers that either insist on a field or supply a
 * fallback, and ends in the same validation that callers can run themselves. The record key built
 * here is also used by the sync metadata.
 */
#include "core/sync/sync_operation.h"

#include "core/errors/core_error.h"
#include "core/sync/sync_values.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString syncRecordKey(const QString &entityType, const QString &entityId)
{
    return entityType + u"::"_s + entityId;
}

// Checks in a fixed order and throws at the first failure, so an operation with several bad fields
// reports just one.
void SyncOperation::validate() const
{
    // Trimming serves the test only: an id of spaces is refused, but an accepted id keeps its
    // outer spaces.
    if (id.trimmed().isEmpty())
        throw ArgumentError(u"Invalid argument (id): \"%1\""_s.arg(id), u"id"_s);
    if (entityType.trimmed().isEmpty())
        throw ArgumentError(u"Invalid argument (entityType): \"%1\""_s.arg(entityType), u"entityType"_s);
    if (entityId.trimmed().isEmpty())
        throw ArgumentError(u"Invalid argument (entityId): \"%1\""_s.arg(entityId), u"entityId"_s);
    if (baseVersion < 0)
        throw ArgumentError(u"Invalid argument (baseVersion): %1"_s.arg(baseVersion), u"baseVersion"_s);
    // Both ends are allowed: 1 and 10000 pass, 0 and 10001 throw.
    if (schemaVersion < 1 || schemaVersion > 10000)
        throw ArgumentError(u"Invalid argument (schemaVersion): %1"_s.arg(schemaVersion), u"schemaVersion"_s);
    if (attempts < 0)
        throw ArgumentError(u"Invalid argument (attempts): %1"_s.arg(attempts), u"attempts"_s);
    // Equal times pass, as for an operation that was never changed after its creation.
    if (updatedAt.isBefore(createdAt))
        throw ArgumentError(u"updatedAt must not be before createdAt."_s, u"updatedAt"_s);
}

QString SyncOperation::deduplicationKey() const
{
    // Neither id nor type takes part, so different operations on one record get the same key.
    return syncRecordKey(entityType, entityId);
}

bool SyncOperation::isReady(const DateTime &now) const
{
    // In other states the operation is not ready, even when nextAttemptAt has passed.
    if (state != SyncOperationState::pending && state != SyncOperationState::retryScheduled)
        return false;
    // No time means ready now. The due moment itself counts: an attempt set for 10:00:00 is ready
    // at 10:00:00 but not at 09:59:59.
    return !nextAttemptAt || !nextAttemptAt->isAfter(now);
}

ValueMap SyncOperation::toMap() const
{
    // Type and state are stored by enum name. After a rename, fromMap would reject older records
    // by their type and read their state as pending.
    return ValueMap{
        {u"id"_s, id},
        {u"entityType"_s, entityType},
        {u"entityId"_s, entityId},
        {u"type"_s, enumName(type)},
        {u"payload"_s, payload},
        {u"createdAt"_s, sync_values::isoUtc(createdAt)},
        {u"updatedAt"_s, sync_values::isoUtc(updatedAt)},
        {u"baseVersion"_s, baseVersion},
        {u"schemaVersion"_s, schemaVersion},
        {u"state"_s, enumName(state)},
        {u"attempts"_s, attempts},
        {u"nextAttemptAt"_s, nextAttemptAt ? Value(sync_values::isoUtc(*nextAttemptAt)) : Value()},
        {u"lastError"_s, lastError ? Value(*lastError) : Value()},
        {u"priority"_s, priority},
    };
}

namespace {

// Returns a reference obtained from the map, so the map must outlive its use.
const Value &required(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(key);
    if (!value || value->isNull())
        throw FormatError(u"Sync operation record has no \"%1\"."_s.arg(key));
    return *value;
}

DateTime requiredTime(const ValueMap &map, const QString &key)
{
    const std::optional<DateTime> time = sync_values::utcTime(required(map, key));
    if (!time)
        throw FormatError(u"Sync operation record has an unreadable \"%1\"."_s.arg(key));
    return *time;
}

// The fallback covers a value that yields no number; a number out of range is passed on for
// validate to judge.
qint64 numberOr(const ValueMap &map, const QString &key, qint64 fallback)
{
    return sync_values::truncatedNumber(map.value(key)).value_or(fallback);
}

} // namespace

SyncOperation SyncOperation::fromMap(const ValueMap &map)
{
    SyncOperation operation;
    operation.id = sync_values::textOf(required(map, u"id"_s));
    operation.entityType = sync_values::textOf(required(map, u"entityType"_s));
    operation.entityId = sync_values::textOf(required(map, u"entityId"_s));
    // Unlike the state below, an unknown type has no fallback, since a guess could change what the
    // operation does to the record.
    const std::optional<SyncOperationType> type =
        enumFromName<SyncOperationType>(sync_values::textOf(required(map, u"type"_s)));
    if (!type)
        throw FormatError(u"Sync operation record has an unknown type."_s);
    operation.type = *type;
    operation.createdAt = requiredTime(map, u"createdAt"_s);
    operation.updatedAt = requiredTime(map, u"updatedAt"_s);
    const Value payload = map.value(u"payload"_s);
    if (payload.isMap())
        operation.payload = payload.toMap();
    operation.baseVersion = numberOr(map, u"baseVersion"_s, 0);
    operation.schemaVersion = numberOr(map, u"schemaVersion"_s, 1);
    // An unknown state becomes pending, so the operation stays eligible for isReady instead of
    // being lost.
    operation.state = enumFromName<SyncOperationState>(sync_values::textOf(map.value(u"state"_s)))
                          .value_or(SyncOperationState::pending);
    operation.attempts = numberOr(map, u"attempts"_s, 0);
    operation.priority = numberOr(map, u"priority"_s, 0);
    // A time that cannot be read leaves this empty, which isReady takes as due at once.
    operation.nextAttemptAt = sync_values::utcTime(map.value(u"nextAttemptAt"_s));
    const Value lastError = map.value(u"lastError"_s);
    if (!lastError.isNull())
        operation.lastError = sync_values::textOf(lastError);
    // Runs last because it needs all fields, and adds ArgumentError to the FormatError thrown
    // above. A stored schemaVersion of 0 is a number, so the fallback 1 does not apply and it is
    // refused here.
    operation.validate();
    return operation;
}

bool SyncOperation::operator==(const SyncOperation &other) const
{
    // The has_value comparison must precede the dereference of other.nextAttemptAt, which may be
    // empty.
    return id == other.id && entityType == other.entityType && entityId == other.entityId && type == other.type
           && payload == other.payload && createdAt.isAtSameMomentAs(other.createdAt)
           && updatedAt.isAtSameMomentAs(other.updatedAt) && baseVersion == other.baseVersion
           && schemaVersion == other.schemaVersion && state == other.state && attempts == other.attempts
           && nextAttemptAt.has_value() == other.nextAttemptAt.has_value()
           && (!nextAttemptAt || nextAttemptAt->isAtSameMomentAs(*other.nextAttemptAt)) && lastError == other.lastError
           && priority == other.priority;
}

} // namespace vevuvi
