/*
 * Keeps local changes until they are sent, one box record per operation, and hands them out by
 * priority and age. Enqueuing a change to an entity that already has operations merges them into
 * one. Lookups use an in-memory index of operations without payloads, built at first use and kept
 * up by the box's events and by write(), through which every change of the box made here passes.
 * Beside the operations the box holds the list of running ids, which lets recovery find
 * interrupted operations without reading everything.
 */
#include "core/sync/vorrel_sync_queue.h"

#include "boxstore/box.h"
#include "boxstore/box_event.h"
#include "core/database/app_database.h"
#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/sync/sync_values.h"

#include <QSet>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

VorrelSyncQueue::VorrelSyncQueue(std::shared_ptr<AppDatabase> database, std::shared_ptr<ClockService> clock,
                                 std::shared_ptr<UuidService> uuids)
    : _database(std::move(database)),
      _clock(std::move(clock)),
      _uuids(std::move(uuids)),
      _box(QString::fromUtf16(boxName))
{
}

// Higher priority first, then older, then smaller id. Place::operator< orders the index the same
// way, so a change to one belongs in the other too.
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

// Folds a later change into an earlier one and keeps the earlier id, creation time and attempts.
// Create with {a} followed by update with {b} gives a create with both fields, since the server
// has yet to learn of the entity. A delete drops the payload gathered so far.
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
    // The merged operation is new work: it is pending with no wait and no error, even if the
    // earlier one had failed or was waiting for a retry.
    result.state = SyncOperationState::pending;
    result.nextAttemptAt = std::nullopt;
    result.lastError = std::nullopt;
    return result;
}

// The key comes last so that two records with the same priority, time and id still count as
// different places in the ordered sets.
bool VorrelSyncQueue::Place::operator<(const Place &other) const
{
    if (priority != other.priority)
        return priority > other.priority;
    if (createdAt != other.createdAt)
        return createdAt < other.createdAt;
    if (id != other.id)
        return id < other.id;
    return key < other.key;
}

namespace {

// The operation as a read of the store gives it.
std::optional<SyncOperation> asStored(const SyncOperation &operation)
{
    SyncOperation stored = operation;
    stored.createdAt = operation.createdAt.toUtc();
    stored.updatedAt = operation.updatedAt.toUtc();
    if (operation.nextAttemptAt)
        stored.nextAttemptAt = operation.nextAttemptAt->toUtc();
    try {
        stored.validate();
    } catch (const core::Error &) {
        return std::nullopt;
    }
    return stored;
}

std::optional<SyncOperation> decoded(const Value &stored)
{
    if (!stored.isMap())
        return std::nullopt;
    try {
        return SyncOperation::fromMap(stored.toMap());
    } catch (const core::Error &) {
        // A record that does not decode is left out of every listing.
        return std::nullopt;
    }
}

} // namespace

// The index stands for the box if it was built from this same open box and accounts for as many
// records. A mismatch also discards the index, so a call to this method can empty it.
bool VorrelSyncQueue::isCurrent(const std::shared_ptr<boxstore::Box> &box) const
{
    if (_index.box.lock() == box && _index.length() == box->length())
        return true;
    // Once the index has been seen not to stand for the box it is read again, even when a
    // later write makes the lengths agree.
    _index = Index{};
    return false;
}

// Returns the one shared index, not a copy. Reading an operation afterwards places its key again,
// so callers collect the keys they need before they read.
VorrelSyncQueue::Index &VorrelSyncQueue::index() const
{
    const std::shared_ptr<boxstore::Box> box = _database->box(_box);
    if (!isCurrent(box))
        rebuild(box);
    return _index;
}

void VorrelSyncQueue::rebuild(const std::shared_ptr<boxstore::Box> &box) const
{
    _index = Index{};
    // Listens before reading the records, so a change made from here on is reported. When the
    // box's stream ends the index lets go of the box, and the next use builds it anew.
    _index.events = box->watch().listen([this](const boxstore::BoxEvent &event) { onEvent(event); },
                                        [this] { _index.box.reset(); });
    _index.box = box;
    _index.operations.reserve(box->length());
    // One record decoded at a time: only the heads stay.
    box->forEachEntry({}, [this](const boxstore::FrameKey &key, const Value *value) {
        if (key.isText() && value)
            place(key.textKey(), *value);
        else
            _index.intKeys += 1;
    });
    // Marks the state of the box that the index has taken in; onEvent() compares against it.
    _index.stamp = box->changeStamp();
}

void VorrelSyncQueue::onEvent(const boxstore::BoxEvent &event) const
{
    const std::shared_ptr<boxstore::Box> box = _index.box.lock();
    if (!box || !event.key.isText())
        return;
    // Nothing written since the index's own last write, which it already holds.
    if (_index.stamp != 0 && box->changeStamp() == _index.stamp)
        return;
    // The store holds the newest value; an older event of the key only says it changed.
    try {
        place(event.key.textKey(), box->get(event.key));
    } catch (...) {
        // A value that cannot be read leaves the index in doubt; without its box it no longer
        // counts as current and is rebuilt at the next use.
        _index.box.reset();
    }
}

// Undoes what place() did for a key, and does nothing for an unknown one. The place, the counter
// and the record key are worked out from the kept head, so they must be derived exactly as in
// place().
void VorrelSyncQueue::unplace(const QString &key) const
{
    _index.others.remove(key);
    const auto found = _index.operations.find(key);
    if (found == _index.operations.end())
        return;
    const SyncOperation &operation = found->head;
    const QString record = operation.deduplicationKey();
    if (const auto keys = _index.keysByRecord.find(record); keys != _index.keysByRecord.end()) {
        keys->removeAll(key);
        // An emptied record is removed whole, because enqueueAll() takes the mere presence of a
        // record as a sign that it has operations.
        if (keys->isEmpty())
            _index.keysByRecord.erase(keys);
    }
    const Place at{operation.priority, operation.createdAt.microsecondsSinceEpoch(), operation.id, key};
    switch (operation.state) {
    case SyncOperationState::pending:
    case SyncOperationState::retryScheduled:
        if (operation.nextAttemptAt)
            _index.waiting.erase({operation.nextAttemptAt->microsecondsSinceEpoch(), at});
        else
            _index.ready.erase(at);
        break;
    case SyncOperationState::running:
        _index.running -= 1;
        break;
    case SyncOperationState::failed:
        _index.failed -= 1;
        break;
    }
    // Erased last: operation refers into this entry.
    _index.operations.erase(found);
}

// Brings the index in line with one stored value; no value just removes the key. A caller that has
// the operation at hand passes it and spares the decoding. The old entry goes first, so placing a
// key twice does not count it twice.
void VorrelSyncQueue::place(const QString &key, const std::optional<Value> &stored,
                            const SyncOperation *operation) const
{
    unplace(key);
    if (!stored)
        return;
    std::optional<SyncOperation> kept = operation ? asStored(*operation) : decoded(*stored);
    if (!kept) {
        // Values that are no operation, such as the list of running ids, are kept apart and stay
        // out of the listings and counts.
        _index.others.insert(key, *stored);
        return;
    }
    // The index needs only the fields for order, state and identity; payloads are read from the
    // store when an operation is given out.
    kept->payload = ValueMap();
    // The id is the key in every operation the queue writes: one text for both.
    if (kept->id == key)
        kept->id = key;
    const Place at{kept->priority, kept->createdAt.microsecondsSinceEpoch(), kept->id, key};
    switch (kept->state) {
    case SyncOperationState::pending:
    case SyncOperationState::retryScheduled:
        // Operations with a time go to the set ordered by that time, the others are ready at once.
        // The state does not matter for this, only whether nextAttemptAt is set.
        if (kept->nextAttemptAt)
            _index.waiting.insert({kept->nextAttemptAt->microsecondsSinceEpoch(), at});
        else
            _index.ready.insert(at);
        break;
    case SyncOperationState::running:
        _index.running += 1;
        break;
    case SyncOperationState::failed:
        _index.failed += 1;
        break;
    }
    _index.keysByRecord[kept->deduplicationKey()].append(key);
    _index.operations.insert(key, Entry{std::move(*kept)});
}

// Reads one operation from the store and corrects its index entry on the way. Gives none, and
// still updates the index, when the record is gone or does not decode.
std::optional<SyncOperation> VorrelSyncQueue::catchUp(const QString &key) const
{
    const std::optional<Value> stored = _database->get(_box, key);
    std::optional<SyncOperation> operation = stored ? decoded(*stored) : std::nullopt;
    place(key, stored, operation ? &*operation : nullptr);
    return operation;
}

QList<SyncOperation> VorrelSyncQueue::readAll(const QStringList &keys) const
{
    QList<SyncOperation> operations;
    operations.reserve(keys.size());
    for (const QString &key : keys) {
        if (std::optional<SyncOperation> operation = catchUp(key))
            operations.append(std::move(*operation));
    }
    return operations;
}

// Writes puts and removals, then carries them into the index. One put, or removals alone, use the
// direct calls; several puts or a mixture go as one batch. The operations that puts point to must
// live until this returns.
void VorrelSyncQueue::write(const QList<Put> &puts, const QStringList &removals)
{
    if (puts.isEmpty() && removals.isEmpty())
        return;
    // A write does not read the box whole: an index that stands for the box before the
    // write gets the write, one that does not is read at its next use.
    const std::shared_ptr<boxstore::Box> box = _database->box(_box);
    const bool kept = isCurrent(box);
    // Checked before the write. If box and index both stand at stamp 7 and the write moves the box
    // to 8, the index takes 8 and onEvent() ignores the event of that write. If the box was
    // already ahead, the stamp becomes 0 and following events are read from the store.
    const bool clean = kept && _index.stamp != 0 && box->changeStamp() == _index.stamp;
    if (puts.size() == 1 && removals.isEmpty()) {
        _database->put(_box, puts.first().key, puts.first().stored);
    } else if (puts.isEmpty()) {
        ValueList keys;
        for (const QString &key : removals)
            keys.append(key);
        _database->deleteAll(_box, keys);
    } else {
        ValueMap entries;
        for (const Put &put : puts)
            entries.insert(put.key, put.stored);
        ValueList keys;
        for (const QString &key : removals)
            keys.append(key);
        _database->writeAll(_box, entries, keys);
    }
    if (!kept)
        return;
    for (const Put &put : puts)
        place(put.key, put.stored, put.operation);
    for (const QString &key : removals)
        place(key, std::nullopt);
    _index.stamp = clean ? box->changeStamp() : 0;
}

VorrelSyncQueue::Counts VorrelSyncQueue::keptCounts() const
{
    const Index &current = index();
    return Counts{.operations = current.operations.size(),
                  .ready = qsizetype(current.ready.size()),
                  .waiting = qsizetype(current.waiting.size()),
                  .running = current.running,
                  .failed = current.failed,
                  .records = current.keysByRecord.size()};
}

QList<SyncOperation> VorrelSyncQueue::all() const
{
    QList<SyncOperation> operations = readAll(index().operations.keys());
    sortInQueueOrder(operations);
    return operations;
}

QList<SyncOperation> VorrelSyncQueue::matching(const QString &entityType, const QString &entityId) const
{
    // Only the record's own keys are read from the store.
    const QString record = syncRecordKey(entityType, entityId);
    QList<SyncOperation> operations = readAll(index().keysByRecord.value(record));
    // Reading may show that a key now holds an operation of another entity; such a one is left
    // out.
    operations.removeIf([&record](const SyncOperation &operation) { return operation.deduplicationKey() != record; });
    sortInQueueOrder(operations);
    return operations;
}

// Returns the operation as stored, which may differ from the one passed in: it can carry the id
// and creation time of an earlier one. Callers go on with the returned id.
SyncOperation VorrelSyncQueue::enqueue(const SyncOperation &operation)
{
    operation.validate();
    const QList<SyncOperation> matches = matching(operation.entityType, operation.entityId);
    if (matches.isEmpty()) {
        store(operation);
        return operation;
    }
    SyncOperation result = matches.first();
    // Merged from the front of the queue to the back, with the new operation last, so its delete
    // or type has the final say.
    for (qsizetype i = 1; i < matches.size(); ++i)
        result = merge(result, matches[i]);
    result = merge(result, operation);
    // An operation that was already sent gets a new mutation id: the server refuses a
    // mutation id it has seen with another body.
    if (result.attempts > 0)
        result.id = _uuids->generateSortable();
    result.validate();
    // Stored before the replaced operations are removed, so the change is in the box at every step
    // between.
    store(result);
    QStringList stale;
    for (const SyncOperation &match : matches) {
        // The first match is not stale when its id was kept: the store above has already
        // overwritten it.
        if (match.id != result.id)
            stale.append(match.id);
    }
    write({}, stale);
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

// Writes the first operation of each entity without earlier ones in a single batch and merges the
// rest one at a time. For A1, B1, A2 in an empty queue, A1 and B1 go in the batch and A2 is then
// merged into A1. An invalid operation throws before anything is written.
QList<SyncOperation> VorrelSyncQueue::enqueueAll(const QList<SyncOperation> &operations)
{
    for (const SyncOperation &operation : operations)
        operation.validate();
    const Index &current = index();
    QSet<QString> fresh;
    QList<Put> puts;
    QList<qsizetype> merged;
    for (qsizetype i = 0; i < operations.size(); ++i) {
        const QString record = operations[i].deduplicationKey();
        if (current.keysByRecord.contains(record) || fresh.contains(record)) {
            merged.append(i);
            continue;
        }
        fresh.insert(record);
        puts.append({operations[i].id, operations[i].toMap(), &operations[i]});
    }
    // The first operations of an empty box come with an empty set, as store() does.
    if (!puts.isEmpty() && _database->isEmpty(_box))
        puts.prepend({QString::fromUtf16(inFlightKey), Value::stringList({})});
    write(puts);
    // The results keep the order of the input; merged positions get the operation that enqueue()
    // returned.
    QList<SyncOperation> result = operations;
    for (const qsizetype i : merged)
        result[i] = enqueue(operations[i]);
    return result;
}

// Uses the index only if it is already current and never builds it for a single lookup.
std::optional<SyncOperation> VorrelSyncQueue::getById(const QString &id) const
{
    if (!isCurrent(_database->box(_box))) {
        // One record needs no index.
        const std::optional<Value> stored = _database->get(_box, id);
        return stored ? decoded(*stored) : std::nullopt;
    }
    return catchUp(id);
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
    // Those ready at any time and those whose time has come, merged in queue order: the
    // cost is the operations given and the due waiting ones, not the queue.
    const Index &current = index();
    QList<SyncOperation> result;
    if (limit <= 0)
        return result;
    const qint64 at = now.microsecondsSinceEpoch();
    QStringList keys;
    std::vector<const Place *> due;
    // The set is ordered by time, so the walk stops at the first operation that is not yet due.
    for (auto waiting = current.waiting.cbegin(); waiting != current.waiting.cend() && waiting->first <= at; ++waiting)
        due.push_back(&waiting->second);
    std::sort(due.begin(), due.end(), [](const Place *a, const Place *b) { return *a < *b; });
    auto always = current.ready.cbegin();
    auto next = due.cbegin();
    // Merges two sorted lists until the limit: with ready priorities 5 and 1, a due one of 3 and a
    // limit of 2, it takes 5 and then 3.
    while (keys.size() < limit && (always != current.ready.cend() || next != due.cend())) {
        const Place *taken = nullptr;
        if (next == due.cend() || (always != current.ready.cend() && *always < **next))
            taken = &*always++;
        else
            taken = *next++;
        keys.append(taken->key);
    }
    // Read once the walk is over: reading places the keys again.
    for (SyncOperation &operation : readAll(keys)) {
        // Checked again on the value just read, which may have changed since it was indexed; fewer
        // than limit operations can therefore come back.
        if (operation.isReady(now))
            result.append(std::move(operation));
    }
    return result;
}

int VorrelSyncQueue::pendingCount() const
{
    const Index &current = index();
    // Counts whatever has not failed, so running operations and those waiting for a retry are
    // included.
    return int(current.operations.size() - current.failed);
}

SyncOperation VorrelSyncQueue::load(const QString &id) const
{
    std::optional<SyncOperation> operation = getById(id);
    if (!operation)
        throw StateError(u"Sync operation \"%1\" does not exist."_s.arg(id));
    return *operation;
}

// Throws StateError for an unknown id. The raised attempts count is what later makes enqueue()
// give a merged operation a new id.
SyncOperation VorrelSyncQueue::markRunning(const QString &id, const DateTime &now)
{
    SyncOperation operation = load(id);
    operation.state = SyncOperationState::running;
    operation.attempts += 1;
    // Kept from falling before createdAt when the clock was set back.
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
    // After the store, not before: if the program stops between the two, the set still names the
    // id, and recovery passes over it because it is no longer running. The other order could leave
    // a running operation that the set does not name.
    leaveInFlight({id});
    return operation;
}

SyncOperation VorrelSyncQueue::markFailed(const QString &id, const QString &message)
{
    SyncOperation operation = load(id);
    operation.state = SyncOperationState::failed;
    operation.updatedAt = sync_values::notBefore(nowUtc(), operation.createdAt);
    operation.lastError = message;
    // Without a time the index would place a failed operation no differently; what keeps it out of
    // ready() is its state.
    operation.nextAttemptAt = std::nullopt;
    store(operation);
    leaveInFlight({id});
    return operation;
}

// Overwrites the operation of this id as given, without merging, and keeps the set of running ids
// in step with its state.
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
    write({}, {id});
    leaveInFlight({id});
}

// attempts stays as it is, because the interrupted request may have reached the server; a later
// merge then still gets a new id.
void VorrelSyncQueue::markRecovered(SyncOperation &operation, const DateTime &now)
{
    operation.state = SyncOperationState::pending;
    operation.updatedAt = sync_values::notBefore(now.toUtc(), operation.createdAt);
    operation.nextAttemptAt = std::nullopt;
    operation.lastError = QString::fromUtf16(recoveredMessage);
}

// Returns interrupted operations to pending and gives their number. The stored set limits the work
// to the ids it names; a box without a set is scanned once.
int VorrelSyncQueue::recoverInterruptedOperations(const DateTime &now)
{
    const std::optional<QStringList> inFlight = storedInFlight();
    if (!inFlight)
        return recoverByScan(now);
    int recovered = 0;
    for (const QString &id : *inFlight) {
        std::optional<SyncOperation> operation = getById(id);
        // The set may name operations that were removed or have since left the running state;
        // these are skipped and not counted.
        if (!operation || operation->state != SyncOperationState::running)
            continue;
        markRecovered(*operation, now);
        store(*operation);
        ++recovered;
    }
    // Emptied after the operations are stored, so a recovery that is cut short finds the remaining
    // ids again next time.
    if (!inFlight->isEmpty())
        storeInFlight({}, nullptr);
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
        storeInFlight({}, nullptr);
    return recovered;
}

// None means that the box has no set, which calls for a scan. An empty list means that nothing is
// running. Callers must keep the two apart.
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

void VorrelSyncQueue::storeInFlight(const QStringList &ids, const SyncOperation *operation)
{
    // The set comes before the operation in the batch.
    QList<Put> puts{{QString::fromUtf16(inFlightKey), Value::stringList(ids)}};
    if (operation)
        puts.append({operation->id, operation->toMap(), operation});
    write(puts);
}

// Stores a running operation together with the set that names it. If three ids run in a box
// without a set, the new set holds those three and this one.
void VorrelSyncQueue::storeRunning(const SyncOperation &operation)
{
    std::optional<QStringList> ids = storedInFlight();
    if (!ids) {
        // A box written before the set: the set starts with what is running there.
        ids.emplace();
        for (const Entry &stored : index().operations) {
            if (stored.head.state == SyncOperationState::running)
                ids->append(stored.head.id);
        }
    }
    if (!ids->contains(operation.id))
        ids->append(operation.id);
    // The id is in the set before the operation is stored as running, in the same batch.
    storeInFlight(*ids, &operation);
}

// Does nothing without a set, and writes only when an id was really taken out, which spares a
// write for operations that were not running.
void VorrelSyncQueue::leaveInFlight(const QStringList &ids)
{
    std::optional<QStringList> stored = storedInFlight();
    if (!stored)
        return;
    qsizetype removed = 0;
    for (const QString &id : ids)
        removed += stored->removeAll(id);
    if (removed > 0)
        storeInFlight(*stored, nullptr);
}

void VorrelSyncQueue::store(const SyncOperation &operation)
{
    if (_database->isEmpty(_box)) {
        // The first operation of an empty box comes with an empty set, so the box is never
        // scanned for running operations.
        storeInFlight({}, &operation);
        return;
    }
    write({{operation.id, operation.toMap(), &operation}});
}

DateTime VorrelSyncQueue::nowUtc() const
{
    return _clock->now().toUtc();
}

} // namespace vevuvi
