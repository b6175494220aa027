/*
 * Turns the sync API's JSON into typed state, pull and push values, and a queued mutation back
 * into JSON. Each fromJson first checks the shape of its input, then reads the fields through the
 * sync_wire helpers, which split them into required ones that throw FormatError and optional ones
 * that come back empty. The page parsers call the parser of each list item, so an error in one
 * item leaves through the page and no partial result is returned. Nothing is shared between calls.
 */
#include "core/sync/remote_sync_models.h"

#include "core/errors/core_error.h"
#include "core/sync/sync_values.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace sync_wire {

// Accepts a number or decimal text, so " 42 " reads as 42. Absent, null and unparsable values all
// give an empty result, as does text beyond the qint64 range, because toLongLong then clears ok.
std::optional<qint64> optionalInt(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(key);
    if (!value || value->isNull())
        return std::nullopt;
    if (value->isNumber())
        return sync_values::truncatedNumber(*value);
    bool ok = false;
    const qint64 parsed = sync_values::textOf(*value).trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return parsed;
}

// Since it builds on optionalInt, text such as "4x" is reported as a missing field too.
qint64 requiredInt(const ValueMap &map, const QString &key)
{
    const std::optional<qint64> value = optionalInt(map, key);
    if (!value)
        throw FormatError(u"Missing integer field: "_s + key);
    return *value;
}

// Text of nothing but whitespace counts as missing, and the caller gets the trimmed form.
QString requiredText(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(key);
    const QString text = value && !value->isNull() ? sync_values::textOf(*value).trimmed() : QString();
    if (text.isEmpty())
        throw FormatError(u"Missing required field: "_s + key);
    return text;
}

// Stricter than optionalInt: only an absent or null value is empty, while one of another type
// throws.
std::optional<ValueMap> optionalObject(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(key);
    if (!value || value->isNull())
        return std::nullopt;
    if (!value->isMap())
        throw FormatError(u"Expected a JSON object."_s);
    return value->toMap();
}

} // namespace sync_wire

namespace {

using namespace sync_wire;

// Hands back a reference, so the caller must keep json alive while it uses the map.
const ValueMap &objectOf(const Value &json)
{
    if (!json.isMap())
        throw FormatError(u"Expected a JSON object from sync API."_s);
    return json.toMap();
}

// A flag that does not equal true reads as false and never throws.
bool isTrue(const ValueMap &map, const QString &key)
{
    return map.value(key) == Value(true);
}

} // namespace

// A missing limit or count fails the parse instead of leaving a default that could pass for a real
// limit.
RemoteSyncState RemoteSyncState::fromJson(const Value &json)
{
    const ValueMap &map = objectOf(json);
    RemoteSyncState state;
    state.currentRevision = requiredInt(map, u"currentRevision"_s);
    state.activePayloadBytes = requiredInt(map, u"activePayloadBytes"_s);
    state.maxActivePayloadBytes = requiredInt(map, u"maxActivePayloadBytes"_s);
    state.recordCount = requiredInt(map, u"recordCount"_s);
    state.maxRecordCount = requiredInt(map, u"maxRecordCount"_s);
    state.maxBatchMutations = requiredInt(map, u"maxBatchMutations"_s);
    state.maxPullLimit = requiredInt(map, u"maxPullLimit"_s);
    return state;
}

RemoteSyncChange RemoteSyncChange::fromJson(const Value &json)
{
    if (!json.isMap())
        throw FormatError(u"Invalid sync change."_s);
    const ValueMap &map = json.toMap();
    RemoteSyncChange change;
    const std::optional<DateTime> updatedAt = DateTime::tryParse(requiredText(map, u"updatedAt"_s));
    if (!updatedAt)
        throw FormatError(u"Invalid sync change timestamp."_s);
    change.updatedAt = updatedAt->toUtc();
    change.deleted = isTrue(map, u"deleted"_s);
    change.payload = optionalObject(map, u"payload"_s);
    // A delete may come without a payload, but an active record needs one; an empty object is
    // enough, since only its presence is tested.
    if (!change.deleted && !change.payload)
        throw FormatError(u"Active sync change requires a payload."_s);
    change.entityType = requiredText(map, u"entityType"_s);
    change.recordId = requiredText(map, u"recordId"_s);
    change.version = requiredInt(map, u"version"_s);
    change.revision = requiredInt(map, u"revision"_s);
    change.schemaVersion = requiredInt(map, u"schemaVersion"_s);
    return change;
}

RemoteSyncPullResponse RemoteSyncPullResponse::fromJson(const Value &json)
{
    const ValueMap &map = objectOf(json);
    // Held in a local because the list reference taken below must stay valid through the loop.
    const Value changes = map.value(u"changes"_s);
    if (!changes.isList())
        throw FormatError(u"Sync pull response has no changes list."_s);
    RemoteSyncPullResponse page;
    page.snapshotRevision = requiredInt(map, u"snapshotRevision"_s);
    page.nextCursor = requiredInt(map, u"nextCursor"_s);
    page.hasMore = isTrue(map, u"hasMore"_s);
    const ValueList &list = changes.toList();
    page.changes.reserve(list.size());
    // Order is kept as received. One bad change throws here, so the caller never gets nextCursor
    // for a page that was read only in part.
    for (const Value &change : list)
        page.changes.append(RemoteSyncChange::fromJson(change));
    return page;
}

ValueMap RemoteSyncMutation::toJson() const
{
    ValueMap map{
        {u"mutationId"_s, mutationId}, {u"entityType"_s, entityType},   {u"recordId"_s, recordId},
        {u"operation"_s, operation},   {u"baseVersion"_s, baseVersion},
    };
    // A delete leaves out both fields even when they are set. Any other operation always carries
    // them: with neither set it sends schemaVersion 1 and an empty payload object.
    if (!isDelete()) {
        map.insert(u"schemaVersion"_s, schemaVersion.value_or(1));
        map.insert(u"payload"_s, payload.value_or(ValueMap()));
    }
    return map;
}

RemoteSyncMutationResult RemoteSyncMutationResult::fromJson(const Value &json)
{
    if (!json.isMap())
        throw FormatError(u"Invalid sync mutation result."_s);
    const ValueMap &map = json.toMap();
    RemoteSyncMutationResult result;
    result.mutationId = requiredText(map, u"mutationId"_s);
    result.entityType = requiredText(map, u"entityType"_s);
    result.recordId = requiredText(map, u"recordId"_s);
    // Any non-empty status is accepted here, so telling the values apart is left to the code that
    // uses the result.
    result.status = requiredText(map, u"status"_s);
    result.replayed = isTrue(map, u"replayed"_s);
    result.noChange = isTrue(map, u"noChange"_s);
    result.serverVersion = requiredInt(map, u"serverVersion"_s);
    result.serverRevision = requiredInt(map, u"serverRevision"_s);
    result.deleted = isTrue(map, u"deleted"_s);
    // These two may be absent, but differ on bad input: an unreadable schemaVersion becomes empty,
    // while a serverPayload that is not an object throws.
    result.schemaVersion = optionalInt(map, u"schemaVersion"_s);
    result.serverPayload = optionalObject(map, u"serverPayload"_s);
    return result;
}

RemoteSyncPushResponse RemoteSyncPushResponse::fromJson(const Value &json)
{
    const ValueMap &map = objectOf(json);
    const Value results = map.value(u"results"_s);
    if (!results.isList())
        throw FormatError(u"Sync push response has no results list."_s);
    RemoteSyncPushResponse response;
    response.currentRevision = requiredInt(map, u"currentRevision"_s);
    response.activePayloadBytes = requiredInt(map, u"activePayloadBytes"_s);
    response.recordCount = requiredInt(map, u"recordCount"_s);
    // One malformed result discards the whole response, including the results already parsed.
    for (const Value &result : results.toList())
        response.results.append(RemoteSyncMutationResult::fromJson(result));
    return response;
}

} // namespace vevuvi
