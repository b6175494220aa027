#include "features/goals/data/datasources/vorrel_goal_local_data_source.h"

#include "boxstore/change_notifier.h"
#include "core/database/app_database.h"
#include "core/errors/app_exception.h"
#include "features/goals/data/models/goal_record_readers.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kGoals = u"vevuvi_goals"_s;
const QString kRevisions = u"vevuvi_goal_revisions"_s;

QList<GoalModel> readGoals(const AppDatabase &database)
{
    QList<GoalModel> models;
    for (const Value &value : database.values(kGoals)) {
        if (value.isMap())
            models.append(GoalModel::fromMap(value.toMap()));
    }
    return models;
}

} // namespace

VorrelGoalLocalDataSource::VorrelGoalLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

std::optional<GoalModel> VorrelGoalLocalDataSource::getById(const QString &id) const
{
    const std::optional<Value> stored = _database->get(kGoals, Value(id));
    if (!stored)
        return std::nullopt;
    if (!stored->isMap())
        throw CacheException(u"فرمت هدف معتبر نیست."_s);
    return GoalModel::fromMap(stored->toMap());
}

QList<GoalModel> VorrelGoalLocalDataSource::getAll() const
{
    return readGoals(*_database);
}

WatchHandle VorrelGoalLocalDataSource::watchAll(ModelsListener onData, ErrorListener onError)
{
    auto subscription = std::make_shared<boxstore::BoxSubscription>();
    auto deliver = [database = _database, weak = std::weak_ptr<boxstore::BoxSubscription>(subscription),
                    onData = std::move(onData), onError = std::move(onError)] {
        try {
            const QList<GoalModel> models = readGoals(*database);
            if (onData)
                onData(models);
        } catch (...) {
            // A failed read ends the watch.
            if (const auto held = weak.lock())
                held->cancel();
            if (onError)
                onError(std::current_exception());
        }
    };
    *subscription = _database->watch(kGoals).listen([deliver](const boxstore::BoxEvent &) { deliver(); });
    deliver();
    return WatchHandle([subscription] { subscription->cancel(); });
}

void VorrelGoalLocalDataSource::put(const GoalModel &model)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw ValidationException(u"شناسهٔ هدف معتبر نیست."_s);
    _database->put(kGoals, Value(id), Value(model.toMap()));
}

void VorrelGoalLocalDataSource::deleteGoal(const QString &id)
{
    _database->deleteKey(kGoals, Value(id));
}

VorrelGoalRevisionLocalDataSource::VorrelGoalRevisionLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

void VorrelGoalRevisionLocalDataSource::put(const GoalRevisionModel &model)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw FormatError(u"Revision id is required."_s);
    _database->put(kRevisions, Value(id), Value(model.toMap()));
}

QList<GoalRevisionModel> VorrelGoalRevisionLocalDataSource::getForGoal(const QString &goalId) const
{
    QList<GoalRevisionModel> models;
    for (const Value &value : _database->values(kRevisions)) {
        if (!value.isMap())
            continue;
        GoalRevisionModel model = GoalRevisionModel::fromMap(value.toMap());
        if (model.goalId() == goalId)
            models.append(std::move(model));
    }
    return models;
}

std::optional<GoalRevisionModel> VorrelGoalRevisionLocalDataSource::getById(const QString &id) const
{
    const std::optional<Value> stored = _database->get(kRevisions, Value(id));
    if (!stored || !stored->isMap())
        return std::nullopt;
    return GoalRevisionModel::fromMap(stored->toMap());
}

void VorrelGoalRevisionLocalDataSource::deleteAll(const QStringList &ids)
{
    if (ids.isEmpty())
        return;
    ValueList keys;
    for (const QString &id : ids)
        keys.append(Value(id));
    _database->deleteAll(kRevisions, keys);
}

} // namespace vevuvi
