#include "features/focus_timer/data/datasources/vorrel_focus_local_data_source.h"

#include "boxstore/change_notifier.h"
#include "core/database/app_database.h"
#include "core/errors/app_exception.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kBox = u"vevuvi_focus_sessions"_s;

QList<FocusModel> readAll(const AppDatabase &database)
{
    QList<FocusModel> models;
    for (const Value &value : database.values<Value>(kBox)) {
        if (value.isMap())
            models.append(FocusModel::fromMap(value.toMap()));
    }
    return models;
}

} // namespace

VorrelFocusLocalDataSource::VorrelFocusLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

QList<FocusModel> VorrelFocusLocalDataSource::getAll() const
{
    return readAll(*_database);
}

std::optional<FocusModel> VorrelFocusLocalDataSource::getById(const QString &id) const
{
    const std::optional<Value> stored = _database->get<Value>(kBox, Value(id));
    if (!stored)
        return std::nullopt;
    if (!stored->isMap())
        throw CacheException(u"فرمت جلسهٔ تمرکز معتبر نیست."_s);
    return FocusModel::fromMap(stored->toMap());
}

WatchHandle VorrelFocusLocalDataSource::watchAll(FocusModelsListener onData,
                                                 std::function<void(std::exception_ptr)> onError)
{
    auto deliver = [database = _database, onData = std::move(onData), onError = std::move(onError)] {
        QList<FocusModel> models;
        try {
            models = readAll(*database);
        } catch (...) {
            if (onError)
                onError(std::current_exception());
            return;
        }
        if (onData)
            onData(models);
    };
    auto subscription = std::make_shared<boxstore::BoxSubscription>(
        _database->watch(kBox).listen([deliver](const boxstore::BoxEvent &) { deliver(); }));
    deliver();
    return WatchHandle([subscription] { subscription->cancel(); });
}

void VorrelFocusLocalDataSource::put(const FocusModel &model)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw ValidationException(u"شناسهٔ جلسه معتبر نیست."_s);
    _database->put(kBox, Value(id), Value(model.toMap()));
}

} // namespace vevuvi
