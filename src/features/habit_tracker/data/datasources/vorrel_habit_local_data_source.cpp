#include "features/habit_tracker/data/datasources/vorrel_habit_local_data_source.h"

#include "boxstore/change_notifier.h"
#include "core/database/app_database.h"
#include "core/errors/app_exception.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kHabits = u"vevuvi_habits"_s;
const QString kCompletions = u"vevuvi_habit_completions"_s;

template <typename Model>
QList<Model> readAll(const AppDatabase &database, const QString &box)
{
    const QList<Value> values = database.values(box);
    QList<Model> models;
    models.reserve(values.size());
    for (const Value &value : values) {
        if (value.isMap())
            models.append(Model::fromMap(value.toMap()));
    }
    return models;
}

template <typename Model, typename Listener, typename ErrorListener>
WatchHandle watchBox(const std::shared_ptr<AppDatabase> &database, const QString &box, Listener onData,
                     ErrorListener onError)
{
    auto subscription = std::make_shared<boxstore::BoxSubscription>();
    auto deliver = [database, box, weak = std::weak_ptr<boxstore::BoxSubscription>(subscription),
                    onData = std::move(onData), onError = std::move(onError)] {
        try {
            const QList<Model> models = readAll<Model>(*database, box);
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
    *subscription = database->watch(box).listen([deliver](const boxstore::BoxEvent &) { deliver(); });
    deliver();
    return WatchHandle([subscription] { subscription->cancel(); });
}

} // namespace

VorrelHabitLocalDataSource::VorrelHabitLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

QList<HabitModel> VorrelHabitLocalDataSource::getHabits() const
{
    return readAll<HabitModel>(*_database, kHabits);
}

std::optional<HabitModel> VorrelHabitLocalDataSource::getHabit(const QString &id) const
{
    const std::optional<Value> stored = _database->get(kHabits, Value(id));
    if (!stored)
        return std::nullopt;
    if (!stored->isMap())
        throw CacheException(u"فرمت عادت معتبر نیست."_s);
    return HabitModel::fromMap(stored->toMap());
}

void VorrelHabitLocalDataSource::putHabit(const HabitModel &model)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw ValidationException(u"شناسهٔ عادت معتبر نیست."_s);
    _database->put(kHabits, Value(id), Value(model.map()));
}

void VorrelHabitLocalDataSource::deleteHabit(const QString &id)
{
    _database->deleteKey(kHabits, Value(id));
}

WatchHandle VorrelHabitLocalDataSource::watchHabits(HabitsListener onData, ErrorListener onError)
{
    return watchBox<HabitModel>(_database, kHabits, std::move(onData), std::move(onError));
}

QList<HabitCompletionModel> VorrelHabitLocalDataSource::getCompletions() const
{
    return readAll<HabitCompletionModel>(*_database, kCompletions);
}

void VorrelHabitLocalDataSource::putCompletion(const HabitCompletionModel &model)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw ValidationException(u"شناسهٔ ثبت عادت معتبر نیست."_s);
    _database->put(kCompletions, Value(id), Value(model.map()));
}

void VorrelHabitLocalDataSource::deleteCompletion(const QString &id)
{
    _database->deleteKey(kCompletions, Value(id));
}

void VorrelHabitLocalDataSource::deleteCompletions(const QStringList &ids)
{
    if (ids.isEmpty())
        return;
    ValueList keys;
    keys.reserve(ids.size());
    for (const QString &id : ids)
        keys.append(Value(id));
    _database->deleteAll(kCompletions, keys);
}

WatchHandle VorrelHabitLocalDataSource::watchCompletions(CompletionsListener onData, ErrorListener onError)
{
    return watchBox<HabitCompletionModel>(_database, kCompletions, std::move(onData), std::move(onError));
}

} // namespace vevuvi
