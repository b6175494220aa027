/*
 * Turns writes to the watched boxes into queued sync operations with matching metadata, so that
 * local changes can be pushed later. Box events go through handle() to capture(), and records
 * whose capture throws wait in a list to be tried again. A reconcile walk compares stored records
 * with the queue and the metadata to find changes made while nothing was listening. Marks describe
 * a box file whose records were already captured, so a later walk can pass over the box or resume
 * part way. Steps posted to the event loop are tied to a session number that start() and stop()
 * both raise.
 */
#include "core/sync/local_sync_observer.h"

#include "boxstore/change_notifier.h"
#include "core/database/app_database.h"
#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/sync/sync_apply_guard.h"
#include "core/sync/sync_entity_registry.h"
#include "core/sync/sync_local_content.h"
#include "core/sync/sync_metadata_store.h"
#include "core/sync/sync_payload_sanitizer.h"
#include "core/sync/sync_queue.h"
#include "core/sync/sync_reconcile_marks.h"
#include "core/sync/vorrel_sync_metadata_store.h"
#include "core/sync/vorrel_sync_queue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <QCoroTimer>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The record's metadata after a local change waiting to be pushed.
SyncMetadata changedLocally(const std::optional<SyncMetadata> &metadata, const SyncEntityDefinition &definition,
                            const QString &key, const DateTime &now, bool deleted)
{
    // Starts from the existing metadata, so the remote version and last synced hash survive a
    // local edit. A record without metadata starts at localVersion 0 and leaves here with 1; one
    // at 4 leaves with 5.
    SyncMetadata next =
        metadata.value_or(SyncMetadata{.entityType = definition.entityType, .entityId = key, .localVersion = 0});
    next.localVersion += 1;
    next.updatedAt = now;
    next.isDirty = true;
    next.isDeleted = deleted;
    return next;
}

} // namespace

// The marks file is built from the member _database, as the parameter has been moved from, so that
// member must be declared before _marksFile. Queue signals are delivered synchronously: listeners
// run inside signalQueued().
LocalSyncObserver::LocalSyncObserver(std::shared_ptr<SyncApplyGuard> guard, std::shared_ptr<AppDatabase> database,
                                     std::shared_ptr<SyncMetadataStore> metadata, std::shared_ptr<SyncQueue> queue,
                                     std::shared_ptr<const SyncEntityRegistry> registry,
                                     std::shared_ptr<UuidService> uuids, std::shared_ptr<ClockService> clock,
                                     SyncLogging logging)
    : _guard(std::move(guard)),
      _database(std::move(database)),
      _metadata(std::move(metadata)),
      _queue(std::move(queue)),
      _registry(std::move(registry)),
      _uuids(std::move(uuids)),
      _clock(std::move(clock)),
      _logging(std::move(logging)),
      _queued(BroadcastDelivery::sync),
      _marksFile(std::make_unique<SyncReconcileMarks>(_database))
{
}

// Posted steps hold a weak reference to this flag and check it before they touch the observer.
// Progress of an unfinished walk is written by stop(), not here.
LocalSyncObserver::~LocalSyncObserver()
{
    *_alive = false;
    _subscriptions.clear();
}

void LocalSyncObserver::start()
{
    if (_started)
        return;
    _started = true;
    // A new number makes steps posted in an earlier run, and walks suspended in it, end without
    // acting on this one.
    ++_session;
    _marks = _marksFile->load();
    _changed.clear();
    _progress.reset();
    for (const SyncEntityDefinition &definition : _registry->definitions()) {
        // The listener keeps a pointer to the definition, so the registry must not move its
        // definitions while subscriptions exist. Two definitions over one box each get their own
        // listener, and isAcceptedKey() decides which of them takes a record.
        const SyncEntityDefinition *entry = &definition;
        _subscriptions.push_back(
            _database->watch(definition.boxName).listen([this, entry](const boxstore::BoxEvent &event) {
                handle(*entry, event);
            }));
    }
}

void LocalSyncObserver::stop()
{
    if (!_started)
        return;
    // Must come before the clearing below: it writes the whole set of marks, and it needs the
    // uncaptured list to tell whether the box is settled. Cleared earlier, the other boxes' marks
    // would be lost from the file.
    saveProgress();
    _started = false;
    ++_session;
    // Boxes changed since their mark stay unmarked: their file differs from any mark kept.
    _changed.clear();
    _marks.clear();
    if (_markTimer)
        _markTimer->stop();
    for (boxstore::BoxSubscription &subscription : _subscriptions)
        subscription.cancel();
    _subscriptions.clear();
    // The next start's reconcile finds these records from their contents and metadata.
    _uncaptured.clear();
    _guard->clear();
}

void LocalSyncObserver::dispose()
{
    stop();
    _queued.close();
}

void LocalSyncObserver::signalQueued()
{
    if (!_queued.isClosed())
        _queued.add({});
}

void LocalSyncObserver::drop(const SyncEntityDefinition &definition, const QString &key, const QString &reason) const
{
    _logging.write(u"Local change not queued: box %1, key %2: %3"_s.arg(definition.boxName, key, reason));
}

void LocalSyncObserver::handle(const SyncEntityDefinition &definition, const boxstore::BoxEvent &event)
{
    if (!_started)
        return;
    // Comes before the key and guard checks, because the box file has changed whatever the record
    // is, and its mark no longer fits.
    unmark(definition.boxName);
    // Keys are compared as text from here on: the integer key 42 becomes "42", and a text key
    // loses its surrounding spaces.
    const QString key = event.key.isText() ? event.key.textKey().trimmed() : QString::number(event.key.intKey());
    if (!definition.isAcceptedKey(key))
        return;
    // An event the guard claims is not a change to push, so nothing is queued for it.
    if (_guard->consume(definition.entityType, key, event.deleted, event.value))
        return;
    try {
        capture(definition, key, event.deleted, event.value);
        forgetUncaptured(definition, key);
    } catch (const std::exception &error) {
        // An exception from the queue or the metadata store leaves the change unrecorded, so the
        // record is listed with its raw key, which a retry needs to read the box again. A value
        // that can't be sanitized doesn't come here: capture() logs it and returns false.
        keepUncaptured(definition, key, event.key.toValue(), QString::fromUtf8(error.what()));
        return;
    }
    // The store takes writes again: the changes left over go now.
    if (!_uncaptured.empty())
        retryUncaptured();
}

bool LocalSyncObserver::capture(const SyncEntityDefinition &definition, const QString &key, bool deleted,
                                const Value &value)
{
    const std::optional<SyncMetadata> metadata = _metadata->get(definition.entityType, key);
    ValueMap payload;
    if (!deleted) {
        if (!value.isMap()) {
            drop(definition, key, u"the value is not a map"_s);
            return false;
        }
        try {
            payload = SyncPayloadSanitizer::sanitizeMap(value.toMap());
        } catch (const FormatError &error) {
            drop(definition, key, error.message());
            return false;
        }
    }
    // Checked before anything is written, so saving the same content twice gives neither a second
    // operation nor a higher localVersion.
    if (isCaptured(definition, key, deleted, payload, metadata))
        return true;
    const DateTime now = _clock->utcNow();
    // The remote version decides the type and the base. A record without one is queued as a create
    // with base 0, one at remote version 7 as an update with base 7, and a deletion is a delete in
    // either case.
    SyncOperation operation{
        .id = _uuids->generateSortable(),
        .entityType = definition.entityType,
        .entityId = key,
        .type = deleted                                   ? SyncOperationType::delete_
                : (!metadata || !metadata->remoteVersion) ? SyncOperationType::create
                                                          : SyncOperationType::update,
        .payload = payload,
        .createdAt = now,
        .updatedAt = now,
        .baseVersion = metadata && metadata->remoteVersion ? *metadata->remoteVersion : 0,
        .schemaVersion = definition.schemaVersion,
    };
    // The queue is written before the metadata. When the second write throws, handle() lists the
    // record, and the retry still finds metadata that doesn't match the change, so it captures it
    // again.
    _queue->enqueue(operation);
    _metadata->save(changedLocally(metadata, definition, key, now, deleted));
    signalQueued();
    return true;
}

void LocalSyncObserver::keepUncaptured(const SyncEntityDefinition &definition, const QString &key, const Value &rawKey,
                                       const QString &reason)
{
    // One entry per record is enough, since a retry reads the record's present value and not the
    // one that failed.
    for (const Uncaptured &kept : _uncaptured) {
        if (kept.definition == &definition && kept.key == key)
            return;
    }
    _uncaptured.push_back(Uncaptured{&definition, key, rawKey});
    _logging.write(u"Local change not queued yet: box %1, key %2: %3. It is captured again after the next "
                   "change, at the next sync pass or at the next start."_s.arg(definition.boxName, key, reason));
}

void LocalSyncObserver::forgetUncaptured(const SyncEntityDefinition &definition, const QString &key)
{
    std::erase_if(_uncaptured,
                  [&](const Uncaptured &kept) { return kept.definition == &definition && kept.key == key; });
}

int LocalSyncObserver::retryUncaptured()
{
    // Queue listeners run inside capture(), so one that calls back here would start a second round
    // over the same records; _retrying turns it away.
    if (!_started || _retrying || _uncaptured.empty())
        return 0;
    _retrying = true;
    int captured = 0;
    // A copy is walked because forgetUncaptured() erases from the list inside the loop.
    const std::vector<Uncaptured> waiting = _uncaptured;
    for (const Uncaptured &kept : waiting) {
        try {
            // The record as it is now is the change; a record gone since is its deletion.
            const std::optional<Value> value = _database->get(kept.definition->boxName, kept.rawKey);
            capture(*kept.definition, kept.key, !value, value.value_or(Value()));
        } catch (const std::exception &) {
            // Still listed; the first failure was logged.
            continue;
        }
        forgetUncaptured(*kept.definition, kept.key);
        ++captured;
    }
    _retrying = false;
    if (captured > 0)
        _logging.write(u"Local changes queued on a later attempt: %1"_s.arg(captured));
    return captured;
}

bool LocalSyncObserver::isCaptured(const SyncEntityDefinition &definition, const QString &key, bool deleted,
                                   const ValueMap &payload, const std::optional<SyncMetadata> &metadata) const
{
    // A rewrite of what is already queued or confirmed writes nothing.
    if (!metadata || metadata->isDeleted != deleted)
        return false;
    SyncLocalContent content;
    content.present = !deleted;
    if (!deleted)
        content.payload = payload;
    // With an operation in the queue, the change counts as captured only if that operation carries
    // this content and has not failed. A failed one returns false here, so saving the record again
    // queues it anew.
    if (const std::optional<SyncOperation> queued = _queue->findByEntity(definition.entityType, key))
        return metadata->isDirty && queued->state != SyncOperationState::failed && content.isCarriedBy(*queued);
    // With nothing queued, the content must match what was last synced. Dirty metadata without an
    // operation means the change was never queued, so it has to be captured.
    return !metadata->isDirty && content.isSynced(*metadata) == true;
}

void LocalSyncObserver::queueReconciled(const SyncEntityDefinition &definition, const QString &key,
                                        SyncOperationType type, const ValueMap &payload,
                                        const std::optional<SyncMetadata> &metadata, int &count)
{
    const DateTime now = _clock->utcNow();
    const qint64 base = metadata && metadata->remoteVersion ? *metadata->remoteVersion : 0;
    // enqueue() returns the operation as the queue now holds it, which may be merged with an
    // earlier one; the check below therefore looks at the result and not at what was passed in.
    SyncOperation queued = _queue->enqueue(SyncOperation{.id = _uuids->generateSortable(),
                                                         .entityType = definition.entityType,
                                                         .entityId = key,
                                                         .type = type,
                                                         .payload = payload,
                                                         .createdAt = now,
                                                         .updatedAt = now,
                                                         .baseVersion = base,
                                                         .schemaVersion = definition.schemaVersion});
    // A merge keeps fields the record no longer has; the queued change carries the record as
    // it is, so the next start finds it carried.
    SyncLocalContent content;
    content.present = true;
    content.payload = payload;
    if (!queued.isDelete() && !content.isCarriedBy(queued)) {
        queued.payload = payload;
        _queue->replace(queued);
    }
    _metadata->save(changedLocally(metadata, definition, key, now, type == SyncOperationType::delete_));
    ++count;
}

void LocalSyncObserver::queueFirstSeen(const SyncEntityDefinition &definition, const QString &key,
                                       const ValueMap &payload, int &count)
{
    const DateTime now = _clock->utcNow();
    // Only collected here; nothing is stored until flushBatch(). The record has no metadata yet,
    // so it starts as a create with base 0 and localVersion 1.
    _batchOperations.append(SyncOperation{.id = _uuids->generateSortable(),
                                          .entityType = definition.entityType,
                                          .entityId = key,
                                          .type = SyncOperationType::create,
                                          .payload = payload,
                                          .createdAt = now,
                                          .updatedAt = now,
                                          .baseVersion = 0,
                                          .schemaVersion = definition.schemaVersion});
    _batchMetadata.append(changedLocally(std::nullopt, definition, key, now, false));
    ++count;
}

void LocalSyncObserver::flushBatch()
{
    // Both lists are emptied as they are taken, so a write that throws doesn't leave the same
    // operations for the next batch.
    const QList<SyncOperation> operations = std::exchange(_batchOperations, {});
    const QList<SyncMetadata> described = std::exchange(_batchMetadata, {});
    // The queue before the metadata, as one capture writes them.
    _queue->enqueueAll(operations);
    _metadata->saveAll(described);
}

void LocalSyncObserver::noteProgress(const QString &boxName, int done)
{
    // No stamp means the box can't be vouched for now, so the earlier note stays as it is.
    const std::optional<quint64> stamp = settledStamp(boxName);
    if (!stamp)
        return;
    // Nobody wrote the box since the last note: what the walk read is what the file holds.
    if (_progress && _progress->box == boxName && _progress->stamp == *stamp) {
        _progress->done = done;
        return;
    }
    // Written meanwhile: the note counts once the events of those writes have been handled.
    afterPostedEvents([this, boxName, done, stamp = *stamp] {
        // An empty stamp also compares as different, so a capture that failed meanwhile discards
        // the note just as a new write does.
        if (settledStamp(boxName) != stamp)
            return;
        // A posted note can arrive after a later one, so for the same box only a higher count
        // replaces what is there.
        if (!_progress || _progress->box != boxName || _progress->done < done)
            _progress = Progress{boxName, done, stamp};
    });
}

std::optional<quint64> LocalSyncObserver::settledStamp(const QString &boxName) const
{
    // A stamp is given only when the captures are known to be complete. A waiting record, a stamp
    // of 0 or an exception gives none, and callers then write no mark.
    if (hasUncaptured(boxName))
        return std::nullopt;
    try {
        const quint64 stamp = _database->changeStamp(boxName);
        return stamp == 0 ? std::nullopt : std::optional<quint64>(stamp);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void LocalSyncObserver::afterPostedEvents(std::function<void()> step)
{
    // The step runs from the event loop, by which time the observer may be gone or restarted. The
    // flag is tested first, as the other two conditions read members.
    const std::weak_ptr<bool> alive = _alive;
    const quint64 session = _session;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, alive, session, step = std::move(step)] {
            const std::shared_ptr<bool> living = alive.lock();
            if (living && *living && _started && session == _session)
                step();
        },
        Qt::QueuedConnection);
}

void LocalSyncObserver::flushCaptures()
{
    // Exceptions go to the caller. Both callers then give up their mark, since a mark on disk
    // without its operations would make the next walk skip changes that were never stored.
    _database->flush(QString::fromUtf16(VorrelSyncQueue::boxName));
    _database->flush(QString::fromUtf16(VorrelSyncMetadataStore::boxName));
}

void LocalSyncObserver::saveProgress()
{
    const std::optional<Progress> progress = std::exchange(_progress, std::nullopt);
    // Nothing is worth keeping when no record was done or the box was written since the note: the
    // count belongs to the bytes that had this stamp.
    if (!progress || progress->done <= 0 || settledStamp(progress->box) != progress->stamp)
        return;
    try {
        // What the mark vouches for is on disk before the mark.
        flushCaptures();
    } catch (const std::exception &) {
        return;
    }
    const std::optional<QByteArray> now = _marksFile->current(progress->box, markTag(progress->box));
    if (!now)
        return;
    // A partial mark ties the count to the present bytes. After 120 records it lets the next walk
    // over an unchanged file start with the 121st.
    _marks.insert(progress->box, SyncReconcileMarks::partial(*now, progress->done));
    saveMarks();
}

namespace {

bool confirmedClean(const std::optional<SyncMetadata> &metadata)
{
    // The hash and the remote version are both required: the first allows a comparison of content,
    // the second shows that the remote side has the record.
    return metadata && !metadata->isDirty && metadata->lastSyncedHash && metadata->remoteVersion;
}

} // namespace

void LocalSyncObserver::reconcileStored(const SyncEntityDefinition &definition, const Value &rawKey, int &count)
{
    if (!rawKey.isString())
        return;
    const QString key = rawKey.toString().trimmed();
    if (!definition.isAcceptedKey(key))
        return;
    const std::optional<SyncMetadata> metadata = _metadata->get(definition.entityType, key);
    if (const std::optional<SyncOperation> queued = _queue->findByEntity(definition.entityType, key)) {
        // A change written after the queued one whose capture never ran.
        const SyncLocalContent content = SyncLocalContent::read(*_database, definition, key);
        // The queued operation is left alone when it carries the present content. Otherwise a
        // create stays a create, as the remote side has not confirmed the record, and any other
        // type becomes an update.
        if (content.present && content.payload && !content.isCarriedBy(*queued)) {
            queueReconciled(definition, key,
                            queued->type == SyncOperationType::create ? SyncOperationType::create
                                                                      : SyncOperationType::update,
                            *content.payload, metadata, count);
        }
        return;
    }
    if (metadata && metadata->isDirty) {
        // Dirty, yet nothing is queued: the content is the change.
        const SyncLocalContent content = SyncLocalContent::read(*_database, definition, key);
        // Content that matches the last synced state needs no push, even though the metadata is
        // still dirty.
        if (content.payload && content.isSynced(*metadata) != true)
            queueReconciled(definition, key,
                            metadata->remoteVersion ? SyncOperationType::update : SyncOperationType::create,
                            *content.payload, metadata, count);
        return;
    }
    // From here the metadata is either absent or has a synced hash, which the comparison at the
    // end dereferences without a check of its own.
    if (metadata && !confirmedClean(metadata))
        return;
    // The record may have gone since the keys were listed.
    const std::optional<Value> value = _database->get(definition.boxName, rawKey);
    if (!value || !value->isMap())
        return;
    ValueMap payload;
    try {
        payload = SyncPayloadSanitizer::sanitizeMap(value->toMap());
    } catch (const FormatError &error) {
        drop(definition, key, error.message());
        return;
    }
    // No metadata means the record was never seen, so it goes into the batch. Otherwise a hash
    // that differs from the last synced one shows an edit that no listener caught.
    if (!metadata) {
        queueFirstSeen(definition, key, payload, count);
    } else if (!metadata->isDeleted && syncRecordHash(payload) != *metadata->lastSyncedHash) {
        queueReconciled(definition, key, SyncOperationType::update, payload, metadata, count);
    }
}

void LocalSyncObserver::reconcileGone(const SyncMetadata &metadata, int &count)
{
    if (metadata.isDeleted)
        return;
    const SyncEntityDefinition *definition = _registry->byEntityType(metadata.entityType);
    if (!definition || !definition->isAcceptedKey(metadata.entityId))
        return;
    if (_database->containsKey(definition->boxName, metadata.entityId))
        return;
    const std::optional<SyncOperation> queued = _queue->findByEntity(metadata.entityType, metadata.entityId);
    // A queued delete already says what is needed, while a queued create or update would bring the
    // record back and gets a delete. With nothing queued, only a record confirmed by the remote
    // side needs one.
    if (queued ? queued->isDelete() : !confirmedClean(metadata))
        return;
    queueReconciled(*definition, metadata.entityId, SyncOperationType::delete_, ValueMap(), metadata, count);
}

int LocalSyncObserver::reconcileExistingRecords()
{
    if (!_started)
        return 0;
    int count = 0;
    _batchOperations.clear();
    _batchMetadata.clear();
    for (const SyncEntityDefinition &definition : _registry->definitions()) {
        for (const Value &rawKey : _database->keys(definition.boxName)) {
            reconcileStored(definition, rawKey, count);
            // Limits what is held in memory: 450 first-seen records in one box are written as 200,
            // 200 and then 50 by the flush after the loop.
            if (_batchOperations.size() >= 200)
                flushBatch();
        }
        flushBatch();
    }
    // Records deleted while nobody watched: confirmed ones, and ones whose queued change
    // still writes them.
    for (const SyncMetadata &metadata : _metadata->all())
        reconcileGone(metadata, count);
    if (count > 0)
        signalQueued();
    return count;
}

QByteArray LocalSyncObserver::markTag(const QString &boxName) const
{
    // What decides a reconcile's result besides the records: the definitions over the box.
    QStringList parts{u"r1"_s};
    for (const SyncEntityDefinition &definition : _registry->definitions()) {
        if (definition.boxName != boxName)
            continue;
        QStringList fixed = definition.fixedRecordIds
                                ? QStringList(definition.fixedRecordIds->cbegin(), definition.fixedRecordIds->cend())
                                : QStringList{u"*"_s};
        fixed.sort();
        parts.append(definition.entityType + u'/' + QString::number(definition.schemaVersion) + u'/'
                     + fixed.join(u','));
    }
    return parts.join(u';').toUtf8().toBase64();
}

bool LocalSyncObserver::hasUncaptured(const QString &boxName) const
{
    return std::any_of(_uncaptured.cbegin(), _uncaptured.cend(),
                       [&](const Uncaptured &kept) { return kept.definition->boxName == boxName; });
}

void LocalSyncObserver::saveMarks()
{
    if (!_marksFile->save(_marks))
        _logging.write(u"Reconcile marks not written; the next start looks at every synced box."_s);
}

void LocalSyncObserver::unmark(const QString &boxName)
{
    const bool wasMarked = _marks.remove(boxName) > 0;
    // Gone from the file before the change is captured: a crash meanwhile leaves no mark.
    if (wasMarked)
        saveMarks();
    _changed.insert(boxName);
    if (!_markTimer) {
        _markTimer = std::make_unique<QTimer>();
        _markTimer->setSingleShot(true);
        _markTimer->callOnTimeout([this] { markCapturedBoxes(); });
    }
    // Starting a running timer restarts it, so a burst of writes leads to one round of marking,
    // markDelayMs after the last event.
    _markTimer->start(markDelayMs);
}

void LocalSyncObserver::markCapturedBoxes()
{
    markBoxes(_changed);
}

void LocalSyncObserver::markBoxes(const QSet<QString> &boxNames)
{
    if (!_started || boxNames.isEmpty())
        return;
    struct Candidate {
        QString box;
        quint64 stamp;
        QByteArray mark;
    };
    std::vector<Candidate> candidates;
    for (const QString &box : boxNames) {
        // The stamp is taken before the bytes are read. A write between the two then shows as a
        // changed stamp in the posted step, and the mark is not used.
        const std::optional<quint64> stamp = settledStamp(box);
        if (!stamp)
            continue;
        if (std::optional<QByteArray> mark = _marksFile->current(box, markTag(box)))
            candidates.push_back(Candidate{box, *stamp, std::move(*mark)});
    }
    if (candidates.empty())
        return;
    // The events of every write in those bytes were posted before this call, so they have
    // been handled when it runs; an unchanged stamp then says the bytes are still the file's.
    afterPostedEvents([this, candidates = std::move(candidates)] {
        // One flush serves all candidates. It happens at the first unchanged box, before any mark
        // is inserted, so a failure leaves the marks as they were.
        bool flushed = false;
        bool any = false;
        for (const Candidate &candidate : candidates) {
            if (settledStamp(candidate.box) != candidate.stamp)
                continue;
            try {
                // What the mark vouches for is on disk before the mark.
                if (!flushed)
                    flushCaptures();
                flushed = true;
            } catch (const std::exception &) {
                return;
            }
            _marks.insert(candidate.box, candidate.mark);
            _changed.remove(candidate.box);
            any = true;
        }
        if (any)
            saveMarks();
        // Boxes that were written again or could not be settled are still listed, so another round
        // is timed for them.
        if (!_changed.isEmpty() && _markTimer)
            _markTimer->start(markDelayMs);
    });
}

QCoro::Task<int> LocalSyncObserver::reconcileExistingRecordsInSteps(int recordsPerStep)
{
    if (!_started)
        co_return 0;
    const quint64 session = _session;
    // At least 1, because it is the divisor below. With 50, the walk gives way to the event loop
    // after lookups 50, 100 and so on, counted across all boxes.
    const int perStep = std::max(1, recordsPerStep);
    int count = 0;
    _lookups = 0;
    _batchOperations.clear();
    _batchMetadata.clear();
    const auto going = [this, session] { return _started && session == _session; };
    // A mark covers a whole box, so the definitions sharing one are walked together and each box
    // is visited once.
    QStringList boxes;
    for (const SyncEntityDefinition &definition : _registry->definitions()) {
        if (!boxes.contains(definition.boxName))
            boxes.append(definition.boxName);
    }
    for (const QString &box : boxes) {
        // A box whose file holds the bytes of its mark has every record captured; one that
        // holds the bytes of a walk stopped part way has its first records captured.
        int resumeAt = 0;
        if (_marks.contains(box)) {
            const std::optional<QByteArray> now = _marksFile->current(box, markTag(box));
            // A box read whole: the events run before the next one.
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            if (!going())
                co_return count;
            // Its first event since may have dropped the mark meanwhile.
            const auto kept = _marks.constFind(box);
            // An unchanged box is passed over entirely, the search for deleted records included.
            // The mark is looked up again after the pause because event handlers may have altered
            // the table.
            if (kept != _marks.cend() && now && *now == *kept)
                continue;
            if (kept != _marks.cend()) {
                if (now)
                    resumeAt = SyncReconcileMarks::capturedOf(*kept, *now).value_or(0);
                // The old mark goes before the walk starts; stop() writes a partial one if the
                // walk is cut short, and a finished walk asks for a full one.
                _marks.erase(kept);
                saveMarks();
            }
        }
        // What the walk reads is the file as it is now; a write later stands for itself.
        _progress = Progress{box, resumeAt, _database->changeStamp(box)};
        QSet<QString> types;
        int done = 0;
        for (const SyncEntityDefinition &definition : _registry->definitions()) {
            if (definition.boxName != box)
                continue;
            types.insert(definition.entityType);
            for (const Value &rawKey : _database->keys(box)) {
                // The count runs on across the definitions of the box: with 100 keys, two
                // definitions and resumeAt 130, the first definition is skipped whole and the
                // second from its 31st key on is looked at.
                if (done++ < resumeAt)
                    continue;
                ++_lookups;
                reconcileStored(definition, rawKey, count);
                if (_lookups % perStep != 0)
                    continue;
                // Written before the progress is noted, since the note claims that the first
                // records are captured and some may still be only in the batch.
                flushBatch();
                noteProgress(box, done);
                co_await QCoro::sleepFor(std::chrono::milliseconds(0));
                // stop(), or a stop and a new start, may have happened during the pause; the walk
                // then ends and leaves the box to the next one.
                if (!going())
                    co_return count;
            }
        }
        flushBatch();
        noteProgress(box, done);
        // Records deleted while nobody watched: confirmed ones, and ones whose queued change
        // still writes them.
        for (const SyncMetadata &metadata : _metadata->allOf(types)) {
            ++_lookups;
            reconcileGone(metadata, count);
            if (_lookups % perStep != 0)
                continue;
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            if (!going())
                co_return count;
        }
        // The walk of this box is complete, so the partial note is dropped and a full mark is
        // requested. It is written once the posted events are handled, provided the box is
        // unchanged by then.
        _progress.reset();
        markBoxes({box});
    }
    if (count > 0)
        signalQueued();
    co_return count;
}

} // namespace vevuvi
