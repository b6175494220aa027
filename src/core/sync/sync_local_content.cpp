/*
 * Reads what a record's box holds now and compares it with a queued operation or with the state
 * last confirmed by the server. Reading yields absent, present with a sanitised payload, or
 * present but unreadable for sync, and both comparisons treat these three cases differently.
 * Payloads are compared through their hashes, with a cheaper direct comparison tried first for
 * operations.
 */
#include "core/sync/sync_local_content.h"

#include "core/database/app_database.h"
#include "core/errors/core_error.h"
#include "core/sync/sync_entity_registry.h"
#include "core/sync/sync_metadata.h"
#include "core/sync/sync_operation.h"
#include "core/sync/sync_payload_sanitizer.h"

#include <algorithm>
#include <bit>

namespace vevuvi {

SyncLocalContent SyncLocalContent::read(const AppDatabase &database, const SyncEntityDefinition &definition,
                                        const QString &recordId)
{
    SyncLocalContent content;
    const std::optional<Value> value = database.get(definition.boxName, recordId);
    if (!value)
        return content;
    // Set before the payload is tried, so a record that is not a map or is refused by the
    // sanitiser stays present without a payload instead of looking deleted.
    content.present = true;
    if (!value->isMap())
        return content;
    try {
        content.payload = SyncPayloadSanitizer::sanitizeMap(value->toMap());
    } catch (const FormatError &) {
    }
    return content;
}

namespace {

bool sameBits(double a, double b)
{
    // Unlike ==, this tells 0.0 from -0.0 and treats a NaN as equal to one with the same bits.
    return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
}

// The same content to the last entry: kinds, order and doubles to the bit. What is identical
// hashes alike; what is not may still (the hash decides then).
bool identical(const Value &a, const Value &b)
{
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case ValueKind::float64:
        return sameBits(a.toDouble(), b.toDouble());
    case ValueKind::doubleList: {
        const QList<double> &left = a.toDoubleList();
        const QList<double> &right = b.toDoubleList();
        return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin(), sameBits);
    }
    case ValueKind::list: {
        const ValueList &left = a.toList();
        const ValueList &right = b.toList();
        return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin(), identical);
    }
    case ValueKind::map: {
        const ValueMap &left = a.toMap();
        const ValueMap &right = b.toMap();
        if (left.size() != right.size())
            return false;
        // Entries are compared by position, so equal entries in another order are left to the
        // hash.
        for (qsizetype i = 0; i < left.size(); ++i) {
            if (!identical(left.keyAt(i), right.keyAt(i)) || !identical(left.valueAt(i), right.valueAt(i)))
                return false;
        }
        return true;
    }
    default:
        return a == b;
    }
}

} // namespace

bool SyncLocalContent::isCarriedBy(const SyncOperation &operation) const
{
    // An absent record is matched only by a delete.
    if (!present)
        return operation.isDelete();
    // A record without a payload cannot be compared, so any operation other than a delete counts
    // as carrying it.
    if (!payload || operation.isDelete())
        return !payload && !operation.isDelete();
    // The common case, an unchanged record, needs no hashing.
    if (identical(Value(operation.payload), Value(*payload)))
        return true;
    return syncRecordHash(operation.payload) == syncRecordHash(*payload);
}

std::optional<bool> SyncLocalContent::isSynced(const SyncMetadata &metadata) const
{
    // Without a confirmed version or a readable record there is no basis for a yes or a no.
    if (!metadata.remoteVersion || !isKnown())
        return std::nullopt;
    // Once the server holds a deletion, being in step means having no local record.
    if (metadata.isDeleted)
        return !present;
    if (!present)
        return false;
    if (!metadata.lastSyncedHash)
        return std::nullopt;
    // The payload is certain to exist here: the record is present and isKnown() held.
    return syncRecordHash(*payload) == *metadata.lastSyncedHash;
}

} // namespace vevuvi
