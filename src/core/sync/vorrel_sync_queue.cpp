#include "core/sync/vorrel_sync_queue.h"

#include "boxstore/box.h"
#include "core/database/app_database.h"
#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/sync/sync_values.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QList<SyncOperation> decodeAll(const QList<ValueMap> &maps)
{
    QList<SyncOperation> operations;
    operations.reserve(maps.size());
    for (const ValueMap &map : maps) {
        try {
            operations.append(SyncOperation::fromMap(map));
        } catch (const core::Error &) {
            // A record that does not decode is left out of every listing.
        }
    }
    return operations;
}

} // namespace

VorrelSyncQueue::VorrelSyncQueue(std::shared_ptr<AppDatabase> database, std::shared_ptr<ClockService> clock,
                                 std::shared_ptr<UuidService> uuids)
    : _database(std::move(database)),
      _clock(std::move(clock)),
      _uuids(std::move(uuids)),
      _box(QString::fromUtf16(boxName))
{
}

void VorrelSyncQueue::sortInQueueOrder(QList<SyncOperation> &operations)
{
    std::stable_sort(operations.begin(), operations.end(), [](const SyncOperation &a, const SyncOperation &b) {
        if (a.priority != b.priority)
            return a.priority > b.priority;
        if (!a.createdAt.isAtSameMomentAs(b.createdAt))
            return a.createdAt.isBefore(b.createdAt);
        return a.id < b.id;
    });
}

SyncOperation VorrelSyncQueue::merge(const SyncOperation &accumulated, const SyncOperation &next)
{
    SyncOperation result = accumulated;
    if (next.isDelete()) {
        result.type = SyncOperationType::delete_;
        result.payload = ValueMap();
    } else {
        ValueMap payload = accumulated.payload;
        for (const ValueMap::Entry &entry : next.payload)
            payload.insert(entry.key, entry.value);
        result.payload = payload;
        result.type = accumulated.type == SyncOperationType::create ? SyncOperationType::create : next.type;
    }
    result.schemaVersion = next.schemaVersion;
    // A clock set back must not make the merged operation invalid.
    result.updatedAt = sync_values::notBefore(next.updatedAt, accumulated.createdAt);
    result.priority = std::max(accumulated.priority, next.priority);
    result.state = SyncOperationState::pending;
    result.nextAttemptAt = std::nullopt;
    result.lastError = std::nullopt;
    return result;
}

QList<SyncOperation> VorrelSyncQueue::all() const
{
    QList<SyncOperation> operations = decodeAll(_database->values<ValueMap>(_box));
    sortInQueueOrder(operations);
    return operations;
}

VorrelSyncQueue::Index &VorrelSyncQueue::index() const
{
    const std::shared_ptr<boxstore::Box> box = _database->box(_box);
    if (_index.box.lock() == box && _index.count == box->length())
        return _index;
    _index = Index{.box = box};
    const ValueMap entries = box->toMap();
    _index.count = entries.size();
    for (const ValueMap::Entry &entry : entries) {
        if (!entry.key.isString() || !entry.value.isMap())
            continue;
        const ValueMap &map = entry.value.toMap();
        indexAdd(entry.key.toString(), syncRecordKey(sync_values::textOf(map.value(u"entityType"_s)),
                                                     sync_values::textOf(map.value(u"entityId"_s))));
    }
    return _index;
}

void VorrelSyncQueue::indexAdd(const QString &id, const QString &record) const
{
    const auto known = _index.recordOfId.constFind(id);
    if (known != _index.recordOfId.constEnd()) {
        if (*known == record)
            return;
        indexRemove(id);
    }
    _index.recordOfId.insert(id, record);
    _index.idsByRecord[record].append(id);
}

void VorrelSyncQueue::indexRemove(const QString &id) const
{
    const auto known = _index.recordOfId.find(id);
    if (known == _index.recordOfId.end())
        return;
    const auto ids = _index.idsByRecord.find(*known);
    if (ids != _index.idsByRecord.end()) {
        ids->removeAll(id);
        if (ids->isEmpty())
            _index.idsByRecord.erase(ids);
    }
    _index.recordOfId.erase(known);
}

QList<SyncOperation> VorrelSyncQueue::matching(const QString &entityType, const QString &entityId) const
{
    // Only the record's own entries are read. An id the box no longer holds means the box was
    // changed behind the index: it is rebuilt once and the lookup repeated.
    const QString record = syncRecordKey(entityType, entityId);
    for (int pass = 0; pass < 2; ++pass) {
        const QStringList ids = index().idsByRecord.value(record);
        QList<SyncOperation> operations;
        bool stale = false;
        for (const QString &id : ids) {
            if (std::optional<SyncOperation> operation = getById(id))
                operations.append(*operation);
            else
                stale = true;
        }
        if (stale && pass == 0) {
            _index.box.reset();
            continue;
        }
        sortInQueueOrder(operations);
        return operations;
    }
    return {};
}

SyncOperation VorrelSyncQueue::enqueue(const SyncOperation &operation)
{
    operation.validate();
    const QList<SyncOperation> matches = matching(operation.entityType, operation.entityId);
    if (matches.isEmpty()) {
        store(operation);
        return operation;
    }
    SyncOperation result = matches.first();
    for (qsizetype i = 1; i < matches.size(); ++i)
        result = merge(result, matches[i]);
    result = merge(result, operation);
    // An operation that was already sent gets a new mutation id: the server refuses a
    // mutation id it has seen with another body.
    if (result.attempts > 0)
        result.id = _uuids->generateSortable();
    result.validate();
    store(result);
    ValueList stale;
    for (const SyncOperation &match : matches) {
        if (match.id != result.id)
            stale.append(match.id);
    }
    if (!stale.isEmpty()) {
        _database->deleteAll(_box, stale);
        Index &current = index();
        for (const Value &id : stale) {
            if (current.recordOfId.contains(id.toString())) {
                indexRemove(id.toString());
                current.count -= 1;
            }
        }
    }
    // A running operation merged into is pending again.
    QStringList wasRunning;
    for (const SyncOperation &match : matches) {
        if (match.state == SyncOperationState::running)
            wasRunning.append(match.id);
    }
    if (!wasRunning.isEmpty())
        leaveInFlight(wasRunning);
    return result;
}

std::optional<SyncOperation> VorrelSyncQueue::getById(const QString &id) const
{
    const std::optional<ValueMap> map = _database->get<ValueMap>(_box, id);
    if (!map)
        return std::nullopt;
    try {
        return SyncOperation::fromMap(*map);
    } catch (const core::Error &) {
        return std::nullopt;
    }
}

std::optional<SyncOperation> VorrelSyncQueue::findByEntity(const QString &entityType, const QString &entityId) const
{
    const QList<SyncOperation> matches = matching(entityType, entityId);
    if (matches.isEmpty())
        return std::nullopt;
    return matches.first();
}

QList<SyncOperation> VorrelSyncQueue::ready(const DateTime &now, int limit) const
{
    QList<SyncOperation> result;
    for (const SyncOperation &operation : all()) {
        if (result.size() >= limit)
            break;
        if (operation.isReady(now))
            result.append(operation);
    }
    return result;
}

int VorrelSyncQueue::pendingCount() const
{
    int count = 0;
    for (const SyncOperation &operation : decodeAll(_database->values<ValueMap>(_box))) {
        if (operation.state != SyncOperationState::failed)
            ++count;
    }
    return count;
}

SyncOperation VorrelSyncQueue::load(const QString &id) const
{
    std::optional<SyncOperation> operation = getById(id);
    if (!operation)
        throw StateError(u"Sync operation \"%1\" does not exist."_s.arg(id));
    return *operation;
}

SyncOperation VorrelSyncQueue::markRunning(const QString &id, const DateTime &now)
{
    SyncOperation operation = load(id);
    operation.state = SyncOperationState::running;
    operation.attempts += 1;
    operation.updatedAt = sync_values::notBefore(now.toUtc(), operation.createdAt);
    operation.nextAttemptAt = std::nullopt;
    operation.lastError = std::nullopt;
    storeRunning(operation);
    return operation;
}

SyncOperation VorrelSyncQueue::markRetry(const QString &id, const QString &message, const DateTime &nextAttemptAt)
{
    SyncOperation operation = load(id);
    operation.state = SyncOperationState::retryScheduled;
    operation.updatedAt = sync_values::notBefore(nowUtc(), operation.createdAt);
    operation.nextAttemptAt = nextAttemptAt.toUtc();
    operation.lastError = message;
    store(operation);
    leaveInFlight({id});
    return operation;
}

SyncOperation VorrelSyncQueue::markFailed(const QString &id, const QString &message)
{
    SyncOperation operation = load(id);
    operation.state = SyncOperationState::failed;
    operation.updatedAt = sync_values::notBefore(nowUtc(), operation.createdAt);
    operation.lastError = message;
    operation.nextAttemptAt = std::nullopt;
    store(operation);
    leaveInFlight({id});
    return operation;
}

void VorrelSyncQueue::replace(const SyncOperation &operation)
{
    operation.validate();
    if (operation.state == SyncOperationState::running) {
        storeRunning(operation);
        return;
    }
    store(operation);
    leaveInFlight({operation.id});
}

void VorrelSyncQueue::remove(const QString &id)
{
    Index &current = index();
    _database->deleteKey(_box, id);
    if (current.recordOfId.contains(id)) {
        indexRemove(id);
        current.count -= 1;
    }
    leaveInFlight({id});
}

void VorrelSyncQueue::markRecovered(SyncOperation &operation, const DateTime &now)
{
    operation.state = SyncOperationState::pending;
    operation.updatedAt = sync_values::notBefore(now.toUtc(), operation.createdAt);
    operation.nextAttemptAt = std::nullopt;
    operation.lastError = QString::fromUtf16(recoveredMessage);
}

int VorrelSyncQueue::recoverInterruptedOperations(const DateTime &now)
{
    const std::optional<QStringList> inFlight = storedInFlight();
    if (!inFlight)
        return recoverByScan(now);
    int recovered = 0;
    for (const QString &id : *inFlight) {
        std::optional<SyncOperation> operation = getById(id);
        if (!operation || operation->state != SyncOperationState::running)
            continue;
        markRecovered(*operation, now);
        // Stored under its own key: the index by record, built or not, stays as it is.
        _database->put(_box, operation->id, operation->toMap());
        ++recovered;
    }
    if (!inFlight->isEmpty())
        storeInFlight({}, false, nullptr);
    return recovered;
}

int VorrelSyncQueue::recoverByScan(const DateTime &now)
{
    int recovered = 0;
    for (SyncOperation operation : all()) {
        if (operation.state != SyncOperationState::running)
            continue;
        markRecovered(operation, now);
        store(operation);
        ++recovered;
    }
    // From now on the set stands for the box.
    if (!_database->isEmpty(_box))
        storeInFlight({}, true, nullptr);
    return recovered;
}

std::optional<QStringList> VorrelSyncQueue::storedInFlight() const
{
    const std::optional<Value> stored = _database->get(_box, QString::fromUtf16(inFlightKey));
    if (!stored)
        return std::nullopt;
    QStringList ids;
    for (const Value &id : stored->asList().value_or(ValueList())) {
        if (id.isString())
            ids.append(id.toString());
    }
    return ids;
}

void VorrelSyncQueue::storeInFlight(const QStringList &ids, bool setAdded, const SyncOperation *operation)
{
    const Value set = Value::stringList(ids);
    if (!operation && !setAdded) {
        _database->put(_box, QString::fromUtf16(inFlightKey), set);
        return;
    }
    Index &current = index();
    if (operation) {
        const bool added = !current.recordOfId.contains(operation->id);
        _database->putAll(_box, ValueMap{{QString::fromUtf16(inFlightKey), set}, {operation->id, operation->toMap()}});
        indexAdd(operation->id, operation->deduplicationKey());
        if (added)
            current.count += 1;
    } else {
        _database->put(_box, QString::fromUtf16(inFlightKey), set);
    }
    if (setAdded)
        current.count += 1;
}

void VorrelSyncQueue::storeRunning(const SyncOperation &operation)
{
    std::optional<QStringList> ids = storedInFlight();
    const bool setAdded = !ids;
    if (!ids) {
        // A box written before the set: the set starts with what is running there.
        ids.emplace();
        for (const SyncOperation &stored : decodeAll(_database->values<ValueMap>(_box))) {
            if (stored.state == SyncOperationState::running)
                ids->append(stored.id);
        }
    }
    if (!ids->contains(operation.id))
        ids->append(operation.id);
    // The id is in the set before the operation is stored as running, in the same batch.
    storeInFlight(*ids, setAdded, &operation);
}

void VorrelSyncQueue::leaveInFlight(const QStringList &ids)
{
    std::optional<QStringList> stored = storedInFlight();
    if (!stored)
        return;
    qsizetype removed = 0;
    for (const QString &id : ids)
        removed += stored->removeAll(id);
    if (removed > 0)
        storeInFlight(*stored, false, nullptr);
}

void VorrelSyncQueue::store(const SyncOperation &operation)
{
    Index &current = index();
    const bool added = !current.recordOfId.contains(operation.id);
    if (current.count == 0) {
        // The first operation of an empty box comes with an empty set, so the box is never
        // scanned for running operations.
        _database->putAll(_box, ValueMap{{QString::fromUtf16(inFlightKey), Value::stringList({})},
                                         {operation.id, operation.toMap()}});
        current.count += 1;
    } else {
        _database->put(_box, operation.id, operation.toMap());
    }
    indexAdd(operation.id, operation.deduplicationKey());
    if (added)
        current.count += 1;
}

DateTime VorrelSyncQueue::nowUtc() const
{
    return _clock->now().toUtc();
}

} // namespace vevuvi
