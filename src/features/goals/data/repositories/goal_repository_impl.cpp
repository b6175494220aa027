#include "features/goals/data/repositories/goal_repository_impl.h"

#include "core/database/kept_view.h"
#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/kept_mappings.h"
#include "core/shared/uuid_service.h"
#include "features/goals/data/datasources/goal_local_data_source.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr int kKeptRevisions = 25;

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
    // Stored maps are shared, never copied: the same entries are the same record.
    const auto identityOf = [](const ValueMap &map) -> const void * { return map.isEmpty() ? nullptr : map.begin(); };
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

void GoalRevisionRepositoryImpl::prune(const QString &goalId)
{
    // The readable revisions, newest first as getForGoal() gives them; those beyond the kept
    // ones go.
    std::vector<std::pair<QString, DateTime>> revisions;
    revisions.reserve(kKeptRevisions + 1);
    _local->forEachForGoal(goalId, [&](const GoalRevisionModel &model) {
        const RevisionOrder &order = orderOf(model);
        if (order.readable)
            revisions.emplace_back(order.id, order.savedAt);
    });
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
}

void GoalRevisionRepositoryImpl::saveAndPrune(const GoalRevision &revision)
{
    saveAndPrune(revision, GoalRevisionModel::fromEntity(revision));
}

void GoalRevisionRepositoryImpl::saveAndPrune(const GoalRevision &revision, const ValueMap &snapshotRecord)
{
    saveAndPrune(revision, GoalRevisionModel::fromEntity(revision, snapshotRecord));
}

void GoalRevisionRepositoryImpl::saveAndPrune(const GoalRevision &revision, const GoalRevisionModel &model)
{
    const QString key = model.id();
    if (key.isEmpty()) {
        // Refused as save() refuses it.
        save(revision);
        return;
    }
    // The goal's readable revisions once this one is stored, in key order, as prune() reads
    // them after save().
    struct Kept {
        QString key;
        QString id;
        DateTime savedAt;
        bool added = false;
    };
    std::vector<Kept> revisions;
    revisions.reserve(kKeptRevisions + 2);
    bool placed = model.goalId() != revision.goalId;
    bool storedBefore = false;
    _local->forEachForGoal(revision.goalId, [&](const GoalRevisionModel &stored) {
        const QString storedKey = stored.id();
        if (!placed && key <= storedKey) {
            revisions.push_back({key, revision.id, revision.savedAt, true});
            placed = true;
        }
        if (storedKey == key) {
            storedBefore = true;
            return;
        }
        const RevisionOrder &order = orderOf(stored);
        if (order.readable)
            revisions.push_back({storedKey, order.id, order.savedAt});
    });
    if (!placed)
        revisions.push_back({key, revision.id, revision.savedAt, true});
    QStringList ids;
    bool addedGoes = false;
    if (qsizetype(revisions.size()) > kKeptRevisions) {
        std::stable_sort(revisions.begin(), revisions.end(),
                         [](const Kept &a, const Kept &b) { return a.savedAt.isAfter(b.savedAt); });
        for (std::size_t i = kKeptRevisions; i < revisions.size(); ++i) {
            if (revisions[i].added)
                addedGoes = true;
            else
                ids.append(revisions[i].id);
        }
    }
    if (addedGoes) {
        // Older than every kept one: it would be stored and removed at once.
        if (storedBefore)
            ids.append(key);
        _local->deleteAll(ids);
        _orders.remove(key);
    } else {
        _local->write(model, ids);
        _orders.insert(key, RevisionOrder{model.map(), true, revision.id, revision.savedAt});
    }
    for (const QString &id : std::as_const(ids))
        _orders.remove(id);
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
        [](const GoalModel &model) { return model.toEntity(); },
        [includeArchived](const Goal &goal) { return includeArchived || goal.status() != GoalStatus::archived; },
        [](const Goal &goal) { return goal.id(); }, &listedBefore);
    // Runs `step` on the view and delivers it; a failure ends the watch.
    const auto deliver = [onData, onError, failed, view](const std::function<void()> &step) {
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
    _written.insert(goal.id(), Written{model.map(), goal});
    return goal;
}

Goal GoalRepositoryImpl::update(const Goal &goal)
{
    const std::optional<GoalModel> stored = _local->getById(goal.id());
    if (!stored)
        throw NotFoundException(u"هدف پیدا نشد."_s);
    // Stored maps are shared, never copied: the same entries are the record written here.
    const auto written = _written.constFind(goal.id());
    const bool known =
        written != _written.cend() && !stored->map().isEmpty() && written->record.begin() == stored->map().begin();
    const Goal previous = known ? written->goal : stored->toEntity();
    const GoalRevision revision{_uuid->generateSortable(),
                                previous.id(),
                                previous.revision(),
                                _clock->now(),
                                u"پیش از تغییر نسخه "_s + StringX::persianNumber(goal.revision()),
                                previous};
    if (known && _revisionRecords)
        _revisionRecords->saveAndPrune(revision, written->record);
    else
        _revisions->saveAndPrune(revision);
    const GoalModel model = GoalMapper::toModel(goal);
    try {
        _local->put(model);
    } catch (...) {
        _written.remove(goal.id());
        throw;
    }
    _written.insert(goal.id(), Written{model.map(), goal});
    return goal;
}

void GoalRepositoryImpl::deleteGoal(const QString &id)
{
    _written.remove(id);
    _local->deleteGoal(id);
    _revisions->deleteForGoal(id);
}

} // namespace vevuvi
