/*
 * Keeps goals and goal revisions in two model boxes, which decode stored values through recordOf
 * and answer reads and watches with models. Writes take the id from the model's own map, refuse an
 * empty one before the store is touched, and hand the whole map to the box. A goal write can also
 * be prepared without being stored, so that the revision source can send it together with its own
 * changes in one store call.
 */
#include "features/goals/data/datasources/vorrel_goal_local_data_source.h"

#include "core/database/app_database.h"
#include "core/errors/app_exception.h"
#include "features/goals/data/models/goal_record_readers.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// These names locate the stored data: a changed name opens a different box and leaves the existing
// records behind.
const QString kGoals = u"vevuvi_goals"_s;
const QString kRevisions = u"vevuvi_goal_revisions"_s;

// The decoder given to both boxes. A value that is no map yields none; a map yields a model even
// when fields are missing, because fromMap only brings the keys to text and the fields are read
// later.
template <typename Model>
std::optional<Model> recordOf(const Value &stored)
{
    if (!stored.isMap())
        return std::nullopt;
    return Model::fromMap(stored.toMap());
}

} // namespace

VorrelGoalLocalDataSource::VorrelGoalLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _goals(std::make_unique<ModelBox<GoalModel>>(std::move(database), kGoals, &recordOf<GoalModel>))
{
}

VorrelGoalLocalDataSource::~VorrelGoalLocalDataSource() = default;

std::optional<GoalModel> VorrelGoalLocalDataSource::getById(const QString &id) const
{
    // The box answers none both for an unknown id and for a value that could not be decoded.
    // holdsOther() tells them apart, so an unknown id returns none while a stored number under
    // that id throws.
    std::optional<GoalModel> model = _goals->get(id);
    if (!model && _goals->holdsOther(id))
        throw CacheException(u"فرمت هدف معتبر نیست."_s);
    return model;
}

QList<GoalModel> VorrelGoalLocalDataSource::getAll() const
{
    return _goals->all();
}

WatchHandle VorrelGoalLocalDataSource::watchAll(ModelsListener onData, ErrorListener onError)
{
    return _goals->watch(std::move(onData), std::move(onError));
}

WatchHandle VorrelGoalLocalDataSource::watchKept(ModelsListener onData, ChangeListener onChange, ErrorListener onError)
{
    return _goals->watchKept(std::move(onData), std::move(onChange), std::move(onError));
}

void VorrelGoalLocalDataSource::put(const GoalModel &model)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw ValidationException(u"شناسهٔ هدف معتبر نیست."_s);
    _goals->put(id, Value(model.toMap()));
}

// Makes the same id check as put(), but nothing reaches the store here; the caller has to pass the
// result on for the goal to be saved.
std::optional<ModelBoxWrite> VorrelGoalLocalDataSource::preparePut(const GoalModel &model)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw ValidationException(u"شناسهٔ هدف معتبر نیست."_s);
    return _goals->prepare({{id, Value(model.toMap())}}, {}, &model);
}

void VorrelGoalLocalDataSource::deleteGoal(const QString &id)
{
    _goals->remove(id);
}

// The pointer is copied into _database before it is moved into the box. This relies on _database
// being declared before _revisions, since members are initialised in declaration order; swapped,
// writeAlongside() would find a null database.
VorrelGoalRevisionLocalDataSource::VorrelGoalRevisionLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(database),
      _revisions(
          std::make_unique<ModelBox<GoalRevisionModel>>(std::move(database), kRevisions, &recordOf<GoalRevisionModel>))
{
    // The returned number names the index and is what slice() and forEachInSlice() need to find
    // the revisions of one goal.
    _byGoal =
        _revisions->addIndex([](const GoalRevisionModel &model) -> std::optional<QString> { return model.goalId(); });
}

VorrelGoalRevisionLocalDataSource::~VorrelGoalRevisionLocalDataSource() = default;

void VorrelGoalRevisionLocalDataSource::put(const GoalRevisionModel &model)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw FormatError(u"Revision id is required."_s);
    _revisions->put(id, Value(model.toMap()));
}

QList<GoalRevisionModel> VorrelGoalRevisionLocalDataSource::getForGoal(const QString &goalId) const
{
    return _revisions->slice(_byGoal, goalId);
}

void VorrelGoalRevisionLocalDataSource::forEachForGoal(
    const QString &goalId, const std::function<void(const GoalRevisionModel &)> &visit) const
{
    _revisions->forEachInSlice(_byGoal, goalId, [&](const QString &, const GoalRevisionModel &model) { visit(model); });
}

std::optional<GoalRevisionModel> VorrelGoalRevisionLocalDataSource::getById(const QString &id) const
{
    return _revisions->get(id);
}

WatchHandle
VorrelGoalRevisionLocalDataSource::watchChanges(std::function<void(const ModelBoxChange<GoalRevisionModel> &)> onChange)
{
    return _revisions->watchChanges(std::move(onChange));
}

void VorrelGoalRevisionLocalDataSource::deleteAll(const QStringList &ids)
{
    _revisions->removeAll(ids);
}

// Replaces the inherited put() followed by deleteAll(), so the new revision and the removals go to
// the box together.
void VorrelGoalRevisionLocalDataSource::write(const GoalRevisionModel &model, const QStringList &removals)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw FormatError(u"Revision id is required."_s);
    _revisions->write({{id, Value(model.toMap())}}, removals);
}

bool VorrelGoalRevisionLocalDataSource::writeAlongside(const GoalRevisionModel *model, const QStringList &removals,
                                                       ModelBoxWrite &alongside)
{
    QList<std::pair<QString, Value>> puts;
    // Without a model the list of puts stays empty and only the removals are written.
    if (model) {
        const QString id = model->id();
        // Checked before the prepared write is moved below, so a revision without an id leaves the
        // caller's write untouched.
        if (id.isEmpty())
            throw FormatError(u"Revision id is required."_s);
        puts.append({id, Value(model->toMap())});
    }
    std::vector<ModelBoxWrite> writes;
    writes.reserve(2);
    // From here on the caller's write is taken; its place at the front puts the other box ahead of
    // the revisions.
    writes.push_back(std::move(alongside));
    writes.push_back(_revisions->prepare(puts, removals, model, true));
    writeModelBoxes(*_database, std::move(writes));
    // A failed write arrives as an exception, not as false, which is the inherited answer of a
    // source that cannot do this.
    return true;
}

} // namespace vevuvi
