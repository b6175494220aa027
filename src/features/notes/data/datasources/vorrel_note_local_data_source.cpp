#include "features/notes/data/datasources/vorrel_note_local_data_source.h"

#include "boxstore/change_notifier.h"
#include "core/database/app_database.h"
#include "core/errors/app_exception.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kBox = u"vevuvi_notes"_s;

QList<NoteModel> readAll(const AppDatabase &database)
{
    const QList<ValueMap> maps = database.values<ValueMap>(kBox);
    QList<NoteModel> models;
    models.reserve(maps.size());
    for (const ValueMap &map : maps)
        models.append(NoteModel::fromMap(map));
    return models;
}

} // namespace

VorrelNoteLocalDataSource::VorrelNoteLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

QList<NoteModel> VorrelNoteLocalDataSource::getAll() const
{
    return readAll(*_database);
}

std::optional<NoteModel> VorrelNoteLocalDataSource::getById(const QString &id) const
{
    const std::optional<Value> stored = _database->get<Value>(kBox, Value(id));
    if (!stored)
        return std::nullopt;
    if (!stored->isMap())
        throw CacheException(u"فرمت یادداشت معتبر نیست."_s);
    return NoteModel::fromMap(stored->toMap());
}

WatchHandle VorrelNoteLocalDataSource::watchAll(NoteModelsListener onData,
                                                std::function<void(std::exception_ptr)> onError)
{
    auto deliver = [database = _database, onData = std::move(onData), onError = std::move(onError)] {
        QList<NoteModel> models;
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

void VorrelNoteLocalDataSource::put(const NoteModel &model)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw ValidationException(u"شناسهٔ یادداشت معتبر نیست."_s);
    _database->put(kBox, Value(id), Value(model.toMap()));
}

void VorrelNoteLocalDataSource::remove(const QString &id)
{
    _database->deleteKey(kBox, Value(id));
}

} // namespace vevuvi
