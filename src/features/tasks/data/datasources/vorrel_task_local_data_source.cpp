#include "features/tasks/data/datasources/vorrel_task_local_data_source.h"

#include "boxstore/change_notifier.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_scope_controller.h"
#include "core/errors/app_exception.h"
#include "core/extensions/text_helpers.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kBox = QString::fromUtf16(DatabaseBoxes::tasks);

QList<TaskModel> readAll(const AppDatabase &database)
{
    const QList<Value> values = database.values(kBox);
    QList<TaskModel> models;
    models.reserve(values.size());
    for (const Value &value : values) {
        if (value.isMap())
            models.append(TaskModel::fromMap(value.toMap()));
    }
    return models;
}

} // namespace

VorrelTaskLocalDataSource::VorrelTaskLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

void VorrelTaskLocalDataSource::put(const TaskModel &model)
{
    const QString id = model.id();
    if (isBlank(id))
        throw ValidationException(u"شناسهٔ کار معتبر نیست."_s);
    _database->put(kBox, Value(id), Value(model.map()));
}

std::optional<TaskModel> VorrelTaskLocalDataSource::getById(const QString &id) const
{
    const std::optional<Value> stored = _database->get(kBox, Value(id));
    if (!stored)
        return std::nullopt;
    if (!stored->isMap())
        throw CacheException(u"فرمت ذخیره‌شدهٔ کار معتبر نیست."_s);
    return TaskModel::fromMap(stored->toMap());
}

QList<TaskModel> VorrelTaskLocalDataSource::getAll() const
{
    return readAll(*_database);
}

TaskWatch VorrelTaskLocalDataSource::watchAll(ModelsListener onData, ErrorListener onError)
{
    auto deliver = [database = _database, onData = std::move(onData), onError = std::move(onError)] {
        try {
            QList<TaskModel> models = readAll(*database);
            if (onData)
                onData(models);
        } catch (...) {
            if (onError)
                onError(std::current_exception());
            else
                throw;
        }
    };
    auto subscription = std::make_shared<boxstore::BoxSubscription>(
        _database->watch(kBox).listen([deliver](const boxstore::BoxEvent &) { deliver(); }));
    deliver();
    return TaskWatch([subscription] { subscription->cancel(); });
}

void VorrelTaskLocalDataSource::remove(const QString &id)
{
    _database->deleteKey(kBox, Value(id));
}

TaskWatch VorrelTaskLocalDataSource::watchScope(std::function<void()> onChange)
{
    auto subscription = std::make_shared<Subscription>(_database->scopeController().activations().listen(
        [onChange = std::move(onChange)](const DatabaseScopeDescriptor &) {
            if (onChange)
                onChange();
        }));
    return TaskWatch([subscription] { subscription->cancel(); });
}

} // namespace vevuvi
