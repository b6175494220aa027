/*
 * Keeps two kinds of sync bookkeeping in the database: metadata for each synced record, and one
 * cursor saying how far an account has pulled. Metadata that does not decode is treated as absent,
 * so one bad record does not spoil a listing. The cursor is tied to a user id, and reading it for
 * another user gives a fresh state.
 */
#include "core/sync/vorrel_sync_metadata_store.h"

#include "core/database/app_database.h"
#include "core/errors/core_error.h"
#include "core/sync/sync_operation.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

VorrelSyncMetadataStore::VorrelSyncMetadataStore(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database)), _box(QString::fromUtf16(boxName))
{
}

std::optional<SyncMetadata> VorrelSyncMetadataStore::get(const QString &entityType, const QString &entityId) const
{
    const std::optional<ValueMap> map = _database->get<ValueMap>(_box, syncRecordKey(entityType, entityId));
    if (!map)
        return std::nullopt;
    // A stored record that cannot be decoded reads as none, the same as a missing one.
    try {
        return SyncMetadata::fromMap(*map);
    } catch (const core::Error &) {
        return std::nullopt;
    }
}

void VorrelSyncMetadataStore::save(const SyncMetadata &metadata)
{
    _database->put(_box, metadata.storageKey(), metadata.toMap());
}

void VorrelSyncMetadataStore::saveAll(const QList<SyncMetadata> &records)
{
    // Without records the database is not touched at all.
    if (records.isEmpty())
        return;
    ValueMap entries;
    for (const SyncMetadata &metadata : records)
        entries.insert(metadata.storageKey(), metadata.toMap());
    _database->putAll(_box, entries);
}

QList<SyncMetadata> VorrelSyncMetadataStore::all() const
{
    QList<SyncMetadata> result;
    for (const ValueMap &map : _database->values<ValueMap>(_box)) {
        try {
            result.append(SyncMetadata::fromMap(map));
        } catch (const core::Error &) {
        }
    }
    return result;
}

QList<SyncMetadata> VorrelSyncMetadataStore::allOf(const QSet<QString> &entityTypes) const
{
    QList<SyncMetadata> result;
    if (entityTypes.isEmpty())
        return result;
    // Storage keys are "<entity type>::<id>".
    const auto wanted = [&entityTypes](const boxstore::FrameKey &key) {
        if (!key.isText())
            return false;
        // Split at the first "::", so an id may hold the separator too: "note::a::b" has the type
        // "note". A key without it, or with nothing before it, is passed over without decoding its
        // value.
        const qsizetype split = key.textKey().indexOf(u"::");
        return split > 0 && entityTypes.contains(key.textKey().left(split));
    };
    _database->forEachEntry(_box, wanted, [&](const boxstore::FrameKey &, const Value *value) {
        if (!value || !value->isMap())
            return;
        try {
            const SyncMetadata metadata = SyncMetadata::fromMap(value->toMap());
            // The key chose the record, but the decoded type decides, in case the two differ.
            if (entityTypes.contains(metadata.entityType))
                result.append(metadata);
        } catch (const core::Error &) {
        }
    });
    return result;
}

VorrelSyncCursorStore::VorrelSyncCursorStore(std::shared_ptr<AppDatabase> database) : _database(std::move(database)) {}

SyncCursorState VorrelSyncCursorStore::read(const QString &userId) const
{
    const std::optional<Value> stored = _database->get(QString::fromUtf16(boxName), QString::fromUtf16(key));
    if (stored && stored->isMap()) {
        const SyncCursorState state = SyncCursorState::fromMap(stored->toMap());
        // There is one cursor record for the box, not one per user. If it holds user A at cursor
        // 40 and B asks, B gets a fresh state; A's record stays until the next save() replaces it.
        if (state.userId == userId && state.cursor >= 0)
            return state;
    }
    return SyncCursorState{.userId = userId};
}

void VorrelSyncCursorStore::save(const SyncCursorState &state)
{
    // A blank user id or a negative cursor is refused before writing, so the stored cursor stays
    // as it was.
    if (state.userId.trimmed().isEmpty() || state.cursor < 0)
        throw ArgumentError(u"Invalid sync cursor state."_s);
    _database->put(QString::fromUtf16(boxName), QString::fromUtf16(key), state.toMap(), true);
}

} // namespace vevuvi
