#include "features/goals/data/repositories/goal_repository_impl.h"

#include "core/database/kept_view.h"
#include "core/database/model_box.h"
#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/kept_mappings.h"
#include "core/shared/uuid_service.h"
#include "features/goals/data/datasources/goal_local_data_source.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr int kKeptRevisions = 25;

// Stored maps are shared, never copied: the same data is the same record (none for an empty one).
const void *identityOf(const ValueMap &map) noexcept
{
    return map.isEmpty() ? nullptr : map.identity();
}

// The nearest target first, goals without one last, newest change first among those.
bool listedBefore(const Goal &a, const Goal &b)
{
    const auto &ta = a.targetDate();
    const auto &tb = b.targetDate();
    if (!ta && !tb)
        return a.updatedAt().isAfter(b.updatedAt());
    if (!ta || !tb)
        return bool(ta);
    return ta->isBefore(*tb);
}

QList<Goal> listedGoals(const QList<Goal> &all, bool includeArchived)
{
    QList<Goal> goals;
    goals.reserve(all.size());
    for (const Goal &goal : all) {
        if (includeArchived || goal.status() != GoalStatus::archived)
            goals.append(goal);
    }
    std::stable_sort(goals.begin(), goals.end(), &listedBefore);
    return goals;
}

const QList<Goal> &toGoals(KeptMappings<GoalModel, Goal> &kept, const QList<GoalModel> &models)
{
    return kept.map(models, [](const GoalModel &model) { return model.toEntity(); });
}

// The goal of a record, or none when the record cannot be read.
std::optional<Goal> readableGoal(const GoalModel &model)
{
    try {
        return model.toEntity();
    } catch (...) {
        return std::nullopt;
    }
}

QList<Goal> readableListed(const QList<std::optional<Goal>> &read, bool includeArchived)
{
    QList<Goal> all;
    all.reserve(read.size());
    for (const std::optional<Goal> &goal : read) {
        if (goal)
            all.append(*goal);
    }
    return listedGoals(all, includeArchived);
}

} // namespace

GoalRevisionRepositoryImpl::GoalRevisionRepositoryImpl(std::shared_ptr<GoalRevisionLocalDataSource> local)
    : _local(std::move(local))
{
}

void GoalRevisionRepositoryImpl::save(const GoalRevision &revision)
{
    const GoalRevisionModel model = GoalRevisionModel::fromEntity(revision);
    _local->put(model);
    // Written from a revision: prune() need not read it back.
    _orders.insert(model.id(), RevisionOrder{model.map(), true, revision.id, revision.savedAt});
    forget(revision.goalId);
    forget(model.goalId());
}

QList<GoalRevision> GoalRevisionRepositoryImpl::getForGoal(const QString &goalId, int limit)
{
    if (limit < 0)
        throw ArgumentError(u"Must not be negative."_s, u"limit"_s, QString::number(limit));
    QList<GoalRevision> revisions;
    for (const GoalRevisionModel &model : _local->getForGoal(goalId)) {
        try {
            revisions.append(model.toEntity());
        } catch (...) {
            // An unreadable revision is left out of the list.
        }
    }
    std::stable_sort(revisions.begin(), revisions.end(),
                     [](const GoalRevision &a, const GoalRevision &b) { return a.savedAt.isAfter(b.savedAt); });
    if (revisions.size() > limit)
        revisions = revisions.mid(0, limit);
    return revisions;
}

std::optional<GoalRevision> GoalRevisionRepositoryImpl::getById(const QString &id)
{
    const std::optional<GoalRevisionModel> model = _local->getById(id);
    if (!model)
        return std::nullopt;
    return model->toEntity();
}

const GoalRevisionRepositoryImpl::RevisionOrder &GoalRevisionRepositoryImpl::orderOf(const GoalRevisionModel &model)
{
    const QString key = model.id();
    const auto found = _orders.constFind(key);
    if (found != _orders.cend() && identityOf(found->record) == identityOf(model.map()))
        return *found;
    RevisionOrder order{model.map(), false, {}, {}};
    try {
        const GoalRevision revision = model.toEntity();
        order.readable = true;
        order.id = revision.id;
        order.savedAt = revision.savedAt;
    } catch (...) {
        // An unreadable revision is left alone.
    }
    return *_orders.insert(key, std::move(order));
}

std::vector<GoalRevisionRepositoryImpl::KeptRevision> GoalRevisionRepositoryImpl::readRevisions(const QString &goalId)
{
    std::vector<KeptRevision> read;
    read.reserve(kKeptRevisions + 1);
    _local->forEachForGoal(goalId, [&](const GoalRevisionModel &model) {
        const RevisionOrder &order = orderOf(model);
        read.push_back({model.id(), order.id, order.savedAt, model.map(), order.readable});
    });
    return read;
}

const std::vector<GoalRevisionRepositoryImpl::KeptRevision> &
GoalRevisionRepositoryImpl::revisionsOf(const QString &goalId, std::vector<KeptRevision> &scratch)
{
    if (!_changes.isActive())
        _changes = _local->watchChanges([this](const ModelBoxChange<GoalRevisionModel> &change) { onChange(change); });
    if (!_changes.isActive()) {
        scratch = readRevisions(goalId);
        return scratch;
    }
    const auto found = _kept.constFind(goalId);
    if (found != _kept.cend())
        return *found;
    keep(goalId, readRevisions(goalId));
    return *_kept.constFind(goalId);
}

void GoalRevisionRepositoryImpl::keep(const QString &goalId, std::vector<KeptRevision> revisions)
{
    forget(goalId);
    if (!_changes.isActive())
        return;
    for (const KeptRevision &kept : revisions)
        _keptGoalOf.insert(kept.key, goalId);
    _kept.insert(goalId, std::move(revisions));
}

void GoalRevisionRepositoryImpl::forget(const QString &goalId)
{
    const auto found = _kept.find(goalId);
    if (found == _kept.end())
        return;
    for (KeptRevision &kept : *found) {
        _keptGoalOf.remove(kept.key);
        // What was read of each record stays known while the store holds that record.
        _orders.insert(kept.key,
                       RevisionOrder{std::move(kept.record), kept.readable, std::move(kept.id), kept.savedAt});
    }
    _kept.erase(found);
}

void GoalRevisionRepositoryImpl::onChange(const ModelBoxChange<GoalRevisionModel> &change)
{
    // The writes made here are kept already: a change that shows the kept record (a put) or
    // a key no goal keeps (a deletion) is one of them; any other came from elsewhere, and the
    // goals it touches are read again.
    using Kind = ModelBoxChange<GoalRevisionModel>::Kind;
    if (change.kind == Kind::cleared) {
        _kept.clear();
        _keptGoalOf.clear();
        return;
    }
    const auto owner = _keptGoalOf.constFind(change.key);
    if (change.kind == Kind::removed || !change.model) {
        if (owner != _keptGoalOf.cend())
            forget(QString(*owner));
        return;
    }
    const QString goalId = change.model->goalId();
    if (owner != _keptGoalOf.cend() && *owner != goalId)
        forget(QString(*owner));
    const auto kept = _kept.constFind(goalId);
    if (kept == _kept.cend())
        return;
    // The kept revisions stand in key order.
    const auto entry =
        std::lower_bound(kept->cbegin(), kept->cend(), change.key,
                         [](const KeptRevision &revision, const QString &k) { return revision.key < k; });
    if (entry == kept->cend() || entry->key != change.key
        || identityOf(entry->record) != identityOf(change.model->map()))
        forget(goalId);
}

void GoalRevisionRepositoryImpl::prune(const QString &goalId)
{
    // The readable revisions, newest first as getForGoal() gives them; those beyond the kept
    // ones go.
    std::vector<KeptRevision> scratch;
    const std::vector<KeptRevision> &stored = revisionsOf(goalId, scratch);
    std::vector<std::pair<QString, DateTime>> revisions;
    revisions.reserve(stored.size());
    for (const KeptRevision &revision : stored) {
        if (revision.readable)
            revisions.emplace_back(revision.key, revision.savedAt);
    }
    if (qsizetype(revisions.size()) <= kKeptRevisions)
        return;
    std::stable_sort(revisions.begin(), revisions.end(),
                     [](const auto &a, const auto &b) { return a.second.isAfter(b.second); });
    QStringList ids;
    for (std::size_t i = kKeptRevisions; i < revisions.size(); ++i)
        ids.append(revisions[i].first);
    _local->deleteAll(ids);
    for (const QString &id : std::as_const(ids))
        _orders.remove(id);
    if (_kept.contains(goalId)) {
        const QSet<QString> gone(ids.cbegin(), ids.cend());
        std::vector<KeptRevision> next;
        next.reserve(stored.size());
        for (const KeptRevision &revision : stored) {
            if (!gone.contains(revision.key))
                next.push_back(revision);
        }
        keep(goalId, std::move(next));
    }
}

void GoalRevisionRepositoryImpl::saveAndPrune(const GoalRevision &revision)
{
    saveAndPrune(revision, GoalRevisionModel::fromEntity(revision), nullptr);
}

void GoalRevisionRepositoryImpl::saveAndPrune(const GoalRevision &revision, const ValueMap &snapshotRecord)
{
    saveAndPrune(revision, GoalRevisionModel::fromEntity(revision, snapshotRecord), nullptr);
}

bool GoalRevisionRepositoryImpl::saveAndPruneAlongside(const GoalRevision &revision, const ValueMap &snapshotRecord,
                                                       ModelBoxWrite &alongside)
{
    return saveAndPrune(revision,
                        snapshotRecord.isEmpty() ? GoalRevisionModel::fromEntity(revision)
                                                 : GoalRevisionModel::fromEntity(revision, snapshotRecord),
                        &alongside);
}

bool GoalRevisionRepositoryImpl::saveAndPrune(const GoalRevision &revision, const GoalRevisionModel &model,
                                              ModelBoxWrite *alongside)
{
    const QString key = model.id();
    if (key.isEmpty()) {
        // Refused as save() refuses it.
        save(revision);
        return false;
    }
    // The goal's readable revisions once this one is stored, in key order, as prune() reads
    // them after save().
    struct Kept {
        QString key;
        DateTime savedAt;
        bool added = false;
    };
    std::vector<KeptRevision> scratch;
    const std::vector<KeptRevision> &stored = revisionsOf(revision.goalId, scratch);
    const bool ofThisGoal = model.goalId() == revision.goalId;
    bool storedBefore = false;
    // A new key is mostly the greatest (keys made from the time): then no stored one is it.
    const bool afterAll = !stored.empty() && stored.back().key < key;
    QStringList ids;
    bool addedGoes = false;
    // The usual save: the new revision comes last in key order and the goal holds at most one
    // over the kept number with it. In the newest-first order (equal times in key order) the
    // one that goes is then the last of the oldest time, unless that is the new one.
    bool settled = false;
    if (ofThisGoal && afterAll) {
        qsizetype readable = 0;
        const KeptRevision *oldest = nullptr;
        for (const KeptRevision &kept : stored) {
            if (!kept.readable)
                continue;
            ++readable;
            if (!oldest || !kept.savedAt.isAfter(oldest->savedAt))
                oldest = &kept;
        }
        if (readable + 1 <= kKeptRevisions) {
            settled = true;
        } else if (readable + 1 == kKeptRevisions + 1 && revision.savedAt.isAfter(oldest->savedAt)) {
            ids.append(oldest->key);
            settled = true;
        }
    }
    if (!settled) {
        std::vector<Kept> revisions;
        revisions.reserve(stored.size() + 1);
        bool placed = !ofThisGoal;
        for (const KeptRevision &kept : stored) {
            if (!afterAll) {
                if (!placed && key <= kept.key) {
                    revisions.push_back({key, revision.savedAt, true});
                    placed = true;
                }
                if (kept.key == key) {
                    storedBefore = true;
                    continue;
                }
            }
            if (kept.readable)
                revisions.push_back({kept.key, kept.savedAt});
        }
        if (!placed)
            revisions.push_back({key, revision.savedAt, true});
        if (qsizetype(revisions.size()) > kKeptRevisions) {
            std::stable_sort(revisions.begin(), revisions.end(),
                             [](const Kept &a, const Kept &b) { return a.savedAt.isAfter(b.savedAt); });
            for (std::size_t i = kKeptRevisions; i < revisions.size(); ++i) {
                if (revisions[i].added)
                    addedGoes = true;
                else
                    ids.append(revisions[i].key);
            }
        }
    }
    const bool keeps = ofThisGoal && _kept.contains(revision.goalId);
    if (addedGoes) {
        // Older than every kept one: it would be stored and removed at once.
        if (storedBefore)
            ids.append(key);
        if (!alongside)
            _local->deleteAll(ids);
        else if (!_local->writeAlongside(nullptr, ids, *alongside))
            return false;
        _orders.remove(key);
    } else {
        if (!alongside)
            _local->write(model, ids);
        else if (!_local->writeAlongside(&model, ids, *alongside))
            return false;
        // A kept goal holds what prune() reads of it; forget() hands it over.
        if (keeps)
            _orders.remove(key);
        else
            _orders.insert(key, RevisionOrder{model.map(), true, revision.id, revision.savedAt});
    }
    for (const QString &id : std::as_const(ids))
        _orders.remove(id);
    if (!keeps) {
        forget(revision.goalId);
        forget(model.goalId());
        return true;
    }
    // The kept revisions follow the write in place: the pruned ones go, the new one takes its
    // place in key order.
    std::vector<KeptRevision> &kept = _kept[revision.goalId];
    if (ids.size() == 1 && !storedBefore) {
        // The usual save: one pruned revision, found by its key.
        const auto at = std::lower_bound(kept.begin(), kept.end(), ids.first(),
                                         [](const KeptRevision &entry, const QString &k) { return entry.key < k; });
        if (at != kept.end() && at->key == ids.first())
            kept.erase(at);
    } else {
        const QSet<QString> gone(ids.cbegin(), ids.cend());
        std::erase_if(kept, [&](const KeptRevision &entry) { return entry.key == key || gone.contains(entry.key); });
    }
    for (const QString &id : std::as_const(ids))
        _keptGoalOf.remove(id);
    if (addedGoes) {
        _keptGoalOf.remove(key);
        return true;
    }
    const auto place = std::lower_bound(kept.begin(), kept.end(), key,
                                        [](const KeptRevision &entry, const QString &k) { return entry.key < k; });
    kept.insert(place, KeptRevision{key, revision.id, revision.savedAt, model.map(), true});
    _keptGoalOf.insert(key, revision.goalId);
    return true;
}

void GoalRevisionRepositoryImpl::deleteForGoal(const QString &goalId)
{
    QStringList ids;
    _local->forEachForGoal(goalId, [&](const GoalRevisionModel &model) {
        const QString id = model.id();
        if (!id.isEmpty())
            ids.append(id);
    });
    _local->deleteAll(ids);
    for (const QString &id : std::as_const(ids))
        _orders.remove(id);
    forget(goalId);
}

GoalRepositoryImpl::GoalRepositoryImpl(std::shared_ptr<GoalLocalDataSource> local,
                                       std::shared_ptr<GoalRemoteDataSource> remote,
                                       std::shared_ptr<GoalRevisionRepository> revisions,
                                       std::shared_ptr<UuidService> uuid, std::shared_ptr<ClockService> clock)
    : _local(std::move(local)),
      _remote(std::move(remote)),
      _revisions(std::move(revisions)),
      _uuid(std::move(uuid)),
      _clock(std::move(clock)),
      _kept(std::make_shared<KeptMappings<GoalModel, Goal>>()),
      _revisionRecords(std::dynamic_pointer_cast<GoalRevisionRepositoryImpl>(_revisions))
{
}

std::optional<Goal> GoalRepositoryImpl::getById(const QString &id)
{
    const std::optional<GoalModel> model = _local->getById(id);
    if (!model)
        return std::nullopt;
    return model->toEntity();
}

QList<Goal> GoalRepositoryImpl::getGoals(bool includeArchived)
{
    return listedGoals(toGoals(*_kept, _local->getAll()), includeArchived);
}

WatchHandle GoalRepositoryImpl::watchGoals(bool includeArchived, GoalsListener onData, ErrorListener onError)
{
    // A decoding failure inside the listener ends the watch like a failed read.
    auto failed = std::make_shared<bool>(false);
    // The listed goals are kept: a change maps its record and moves its goal only.
    auto view = std::make_shared<KeptView<GoalModel, Goal>>(
        [written = std::weak_ptr<const QHash<QString, Written>>(_written)](const GoalModel &model) {
            // A record written here is its goal as written: it is not decoded again.
            if (const auto held = written.lock(); held && !model.map().isEmpty()) {
                const auto found = held->constFind(model.id());
                if (found != held->cend() && found->record.identity() == model.map().identity())
                    return found->goal;
            }
            return model.toEntity();
        },
        [includeArchived](const Goal &goal) { return includeArchived || goal.status() != GoalStatus::archived; },
        [](const Goal &goal) { return goal.id(); }, &listedBefore);
    // Runs `step` on the view and delivers it; a failure ends the watch.
    const auto deliver = [onData, onError, failed, view](const auto &step) {
        if (*failed)
            return;
        try {
            step();
        } catch (...) {
            *failed = true;
            if (onError)
                onError(std::current_exception());
            return;
        }
        if (onData)
            onData(view->list());
    };
    return _local->watchKept(
        [deliver, view](const QList<GoalModel> &models) { deliver([&] { view->reset(models); }); },
        [deliver, view, local = std::weak_ptr<GoalLocalDataSource>(_local)](const ModelBoxChange<GoalModel> *change) {
            deliver([&] {
                if ((change && view->apply(*change)) || (!change && view->isValid()))
                    return;
                if (const auto source = local.lock())
                    view->reset(source->getAll());
            });
        },
        onError);
}

QList<Goal> GoalRepositoryImpl::getReadableGoals(bool includeArchived)
{
    QList<std::optional<Goal>> read;
    for (const GoalModel &model : _local->getAll())
        read.append(readableGoal(model));
    return readableListed(read, includeArchived);
}

WatchHandle GoalRepositoryImpl::watchReadableGoals(bool includeArchived, GoalsListener onData, ErrorListener onError)
{
    auto kept = std::make_shared<KeptMappings<GoalModel, std::optional<Goal>>>();
    return _local->watchAll(
        [includeArchived, onData, kept](const QList<GoalModel> &models) {
            const QList<Goal> goals = readableListed(kept->map(models, &readableGoal), includeArchived);
            if (onData)
                onData(goals);
        },
        std::move(onError));
}

Goal GoalRepositoryImpl::create(const Goal &goal)
{
    if (_local->getById(goal.id()))
        throw ConflictException(u"این هدف از قبل وجود دارد."_s);
    const GoalModel model = GoalMapper::toModel(goal);
    _local->put(model);
    _written->insert(goal.id(), Written{model.map(), goal});
    return goal;
}

Goal GoalRepositoryImpl::update(const Goal &goal)
{
    const std::optional<GoalModel> stored = _local->getById(goal.id());
    if (!stored)
        throw NotFoundException(u"هدف پیدا نشد."_s);
    // Stored maps are shared, never copied: the same entries are the record written here.
    const auto written = _written->find(goal.id());
    const bool known = written != _written->end() && !stored->map().isEmpty()
                       && written->record.identity() == stored->map().identity();
    // The written goal gives way to this one below (or goes, when the write fails): it is
    // taken, not copied, and its entry keeps no record until then, so nothing takes it.
    Goal previous = known ? std::move(written->goal) : stored->toEntity();
    const ValueMap previousRecord = known ? std::move(written->record) : ValueMap();
    const QString previousId = previous.id();
    const int previousRevision = previous.revision();
    const GoalRevision revision{_uuid->generateSortable(),
                                previousId,
                                previousRevision,
                                _clock->now(),
                                u"پیش از تغییر نسخه "_s + StringX::persianNumber(goal.revision()),
                                std::move(previous)};
    // From the record written here, only what changed is built again.
    const GoalModel model =
        known ? GoalModel::fromEntity(goal, revision.snapshot, previousRecord) : GoalMapper::toModel(goal);
    try {
        // The goal and its revision in one store call where the sources allow it.
        std::optional<ModelBoxWrite> goalWrite;
        if (_revisionRecords)
            goalWrite = _local->preparePut(model);
        if (!goalWrite || !_revisionRecords->saveAndPruneAlongside(revision, previousRecord, *goalWrite)) {
            if (known && _revisionRecords)
                _revisionRecords->saveAndPrune(revision, previousRecord);
            else
                _revisions->saveAndPrune(revision);
            _local->put(model);
        }
    } catch (...) {
        _written->remove(goal.id());
        throw;
    }
    _written->insert(goal.id(), Written{model.map(), goal});
    return goal;
}

void GoalRepositoryImpl::deleteGoal(const QString &id)
{
    _written->remove(id);
    _local->deleteGoal(id);
    _revisions->deleteForGoal(id);
}

} // namespace vevuvi
