#include "features/calendar/data/datasources/vorrel_calendar_local_data_source.h"

#include "boxstore/change_notifier.h"
#include "core/database/app_database.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kEvents = u"vevuvi_calendar_events"_s;
const QString kAccounts = u"vevuvi_external_calendar_accounts"_s;

QList<CalendarModel> readAll(const AppDatabase &database, const QString &box)
{
    const QList<Value> values = database.values(box);
    QList<CalendarModel> models;
    models.reserve(values.size());
    for (const Value &value : values) {
        if (value.isMap())
            models.append(CalendarModel::fromMap(value.toMap()));
    }
    return models;
}

} // namespace

VorrelCalendarLocalDataSource::VorrelCalendarLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

QList<CalendarModel> VorrelCalendarLocalDataSource::getEvents() const
{
    return readAll(*_database, kEvents);
}

WatchHandle VorrelCalendarLocalDataSource::watchEvents(ModelsListener onData, ErrorListener onError)
{
    auto subscription = std::make_shared<boxstore::BoxSubscription>();
    auto deliver = [database = _database, weak = std::weak_ptr<boxstore::BoxSubscription>(subscription),
                    onData = std::move(onData), onError = std::move(onError)] {
        try {
            const QList<CalendarModel> models = readAll(*database, kEvents);
            if (onData)
                onData(models);
        } catch (...) {
            if (const auto held = weak.lock())
                held->cancel();
            if (onError)
                onError(std::current_exception());
        }
    };
    *subscription = _database->watch(kEvents).listen([deliver](const boxstore::BoxEvent &) { deliver(); });
    deliver();
    return WatchHandle([subscription] { subscription->cancel(); });
}

std::optional<CalendarModel> VorrelCalendarLocalDataSource::getEvent(const QString &id) const
{
    const std::optional<Value> stored = _database->get(kEvents, Value(id));
    if (!stored || !stored->isMap())
        return std::nullopt;
    return CalendarModel::fromMap(stored->toMap());
}

void VorrelCalendarLocalDataSource::putEvent(const CalendarModel &model)
{
    _database->put(kEvents, Value(model.id()), Value(model.toMap()));
}

void VorrelCalendarLocalDataSource::deleteEvent(const QString &id)
{
    _database->deleteKey(kEvents, Value(id));
}

QList<CalendarModel> VorrelCalendarLocalDataSource::getAccounts() const
{
    return readAll(*_database, kAccounts);
}

void VorrelCalendarLocalDataSource::deleteAccount(const QString &id)
{
    _database->deleteKey(kAccounts, Value(id));
}

} // namespace vevuvi
