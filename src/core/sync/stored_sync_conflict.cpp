/*
 * Turns a conflict into a plain map and back. toMap writes the fields under fixed keys, and
 * fromMap reads the same keys leniently: a payload, number or time of the wrong kind gets a
 * default, so one damaged field does not lose the conflict. A key renamed on one side must be
 * renamed on the other.
 */
#include "core/sync/stored_sync_conflict.h"

#include "core/shared/json_fields.h"
#include "core/sync/sync_operation.h"
#include "core/sync/sync_values.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString StoredSyncConflict::storageKey() const
{
    return syncRecordKey(entityType, entityId);
}

ValueMap StoredSyncConflict::toMap() const
{
    // A missing remotePayload is written as null, which the isMap test in fromMap reads back as
    // none; an empty map stays an empty map.
    ValueMap map{
        {u"id"_s, id},
        {u"entityType"_s, entityType},
        {u"entityId"_s, entityId},
        {u"localPayload"_s, localPayload},
        {u"remotePayload"_s, remotePayload ? Value(*remotePayload) : Value()},
        {u"serverVersion"_s, serverVersion},
        {u"serverRevision"_s, serverRevision},
        {u"remoteDeleted"_s, remoteDeleted},
        {u"localDeleted"_s, localDeleted},
        {u"createdAt"_s, sync_values::isoUtc(createdAt)},
    };
    if (message)
        map.insert(u"message"_s, *message);
    return map;
}

StoredSyncConflict StoredSyncConflict::fromMap(const ValueMap &map)
{
    StoredSyncConflict conflict;
    conflict.id = sync_values::textOf(map.value(u"id"_s));
    conflict.entityType = sync_values::textOf(map.value(u"entityType"_s));
    conflict.entityId = sync_values::textOf(map.value(u"entityId"_s));
    const Value local = map.value(u"localPayload"_s);
    if (local.isMap())
        conflict.localPayload = local.toMap();
    const Value remote = map.value(u"remotePayload"_s);
    if (remote.isMap())
        conflict.remotePayload = remote.toMap();
    conflict.serverVersion = truncatedNumberOf(map.value(u"serverVersion"_s)).value_or(0);
    conflict.serverRevision = truncatedNumberOf(map.value(u"serverRevision"_s)).value_or(0);
    conflict.remoteDeleted = map.value(u"remoteDeleted"_s) == Value(true);
    conflict.localDeleted = map.value(u"localDeleted"_s) == Value(true);
    // An unreadable time becomes the epoch, so such a conflict looks very old, not new.
    conflict.createdAt = utcTimeOf(map.value(u"createdAt"_s)).value_or(DateTime::fromMicrosecondsSinceEpoch(0, true));
    // Absent and null both mean no message; an empty text is kept as one.
    const Value message = map.value(u"message"_s);
    if (!message.isNull())
        conflict.message = sync_values::textOf(message);
    return conflict;
}

} // namespace vevuvi
