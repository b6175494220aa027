/*
 * Stores trips and their four kinds of rows in five boxes of one database, reading through decoded
 * model boxes and writing maps made by the models. Lists come straight from the model boxes; a
 * read by id goes back to the raw store only on a miss, to tell an absent key from a bad value.
 * Each write or removal goes through the model box and then flushes that box by name. Deleting a
 * trip removes the trip itself and then sweeps its rows out of the other four boxes.
 */
#include "features/travel/data/datasources/vorrel_travel_local_data_source.h"

#include "core/database/app_database.h"
#include "core/database/model_box.h"
#include "core/errors/app_exception.h"
#include "features/travel/data/models/travel_models.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A stored map decoded by its model. A value that is no map is no record; a record that does
// not decode is logged by box and key (never its content) and left out.
template <typename Model>
auto decoderOf(const QString &box)
{
    // The box name is captured by value because the decoder lives on inside the model box. The
    // return type is taken from what Model::fromMap returns, so one template serves all five
    // models.
    return [box](const Value &stored) -> std::optional<decltype(Model::fromMap(ValueMap()))> {
        if (!stored.isMap())
            return std::nullopt;
        try {
            return Model::fromMap(stored.toMap());
        } catch (const std::exception &) {
            // The decoder sees only the value, so the id inside the map stands in for the key in
            // the log; a missing or non-text id is logged as a question mark.
            const Value *id = stored.toMap().find(Value(u"id"_s));
            const QString key = id && id->isString() ? id->toString() : u"?"_s;
            qWarning("Skipped a damaged record in %s under %s", qPrintable(box), qPrintable(key));
            // Rethrown so the model box can tell a damaged record from a value that is no record,
            // which returns nullopt above.
            throw;
        }
    };
}

// The messages of a read by id that finds a value but no record.
struct ReadFailures {
    QString notARecord;
    QString damaged;
};

// The raw store is read only when the box has no model for the id. For example, a number stored
// under the id gives no model and is not a map, so notARecord is thrown; a map without a title
// gives no model but is a map, so damaged is thrown; an absent key gives nullopt.
template <typename T>
std::optional<T> byId(const ModelBox<T> &box, AppDatabase &database, const QString &boxName, const QString &id,
                      const ReadFailures &failures)
{
    std::optional<T> found = box.get(id);
    if (found)
        return found;
    const std::optional<Value> stored = database.get(boxName, Value(id));
    if (!stored)
        return std::nullopt;
    if (!stored->isMap())
        throw CacheException(failures.notARecord);
    throw CacheException(failures.damaged);
}

} // namespace

// One per-trip box: its kept models, kept by trip too.
template <typename T>
struct VorrelTravelLocalDataSource::TripRows {
    // The unnamed last parameter only carries the model type, since template arguments of a
    // constructor cannot be written out by the caller. The name is used three times here, so it
    // must not be moved from.
    template <typename Model>
    TripRows(const std::shared_ptr<AppDatabase> &database, QString name, ReadFailures failures, Model)
        : boxName(name), failures(std::move(failures)), box(database, name, decoderOf<Model>(name))
    {
        // The index groups rows by their decoded tripId, which the models have already trimmed.
        byTrip = box.addIndex([](const T &row) -> std::optional<QString> { return row.tripId; });
    }

    QString boxName;
    ReadFailures failures;
    ModelBox<T> box;
    // The number addIndex gave for the trip index; it is set in the constructor body, before any
    // slice can be asked for.
    int byTrip = 0;

    QList<T> of(const QString &tripId) const { return box.slice(byTrip, tripId); }
    // The keys are gathered into a list first, so a caller can remove the rows without changing
    // the slice while it is being walked. They are the box's keys, not ids taken from the rows.
    QStringList keysOf(const QString &tripId) const
    {
        QStringList keys;
        box.forEachInSlice(byTrip, tripId, [&keys](const QString &key, const T &) { keys.append(key); });
        return keys;
    }
};

// These names identify the stored data: with a changed name, records written under the old one
// would no longer be found.
const QString VorrelTravelLocalDataSource::tripsBox = u"vevuvi_travel_trips"_s;
const QString VorrelTravelLocalDataSource::itineraryBox = u"vevuvi_travel_itinerary_items"_s;
const QString VorrelTravelLocalDataSource::reservationsBox = u"vevuvi_travel_reservations"_s;
const QString VorrelTravelLocalDataSource::expensesBox = u"vevuvi_travel_expenses"_s;
const QString VorrelTravelLocalDataSource::checklistBox = u"vevuvi_travel_checklist_items"_s;

// The parameter is moved into _database first, so the initializers below must use the member and
// not the emptied parameter. Each model passed as the last argument is a throwaway value that
// picks the decoder.
VorrelTravelLocalDataSource::VorrelTravelLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database)),
      _trips(std::make_unique<ModelBox<Trip>>(_database, tripsBox, decoderOf<TripModel>(tripsBox))),
      _itinerary(std::make_unique<TripRows<TravelItineraryItem>>(
          _database, itineraryBox,
          ReadFailures{u"فرمت برنامه سفر معتبر نیست."_s, u"برنامه ذخیره‌شده سفر خراب است."_s},
          TravelItineraryItemModel())),
      _reservations(std::make_unique<TripRows<TravelReservation>>(
          _database, reservationsBox,
          ReadFailures{u"فرمت رزرو سفر معتبر نیست."_s, u"رزرو ذخیره‌شده سفر خراب است."_s},
          TravelReservationModel())),
      _expenses(std::make_unique<TripRows<TravelExpense>>(
          _database, expensesBox,
          ReadFailures{u"فرمت هزینه سفر معتبر نیست."_s, u"هزینه ذخیره‌شده سفر خراب است."_s},
          TravelExpenseModel())),
      _checklist(std::make_unique<TripRows<TravelChecklistItem>>(
          _database, checklistBox,
          ReadFailures{u"فرمت آیتم فهرست سفر معتبر نیست."_s,
                       u"اطلاعات ذخیره‌شده فهرست سفر خراب است."_s},
          TravelChecklistItemModel()))
{
}

// Defined here, where ModelBox and TripRows are complete types, because the unique_ptr members
// need that to delete them.
VorrelTravelLocalDataSource::~VorrelTravelLocalDataSource() = default;

QList<Trip> VorrelTravelLocalDataSource::getTrips() const
{
    return _trips->all();
}

std::optional<Trip> VorrelTravelLocalDataSource::getTripById(const QString &id) const
{
    // Trips have no TripRows to hold their messages, so they are passed in place.
    return byId(*_trips, *_database, tripsBox, id,
                {u"فرمت اطلاعات سفر معتبر نیست."_s, u"اطلاعات ذخیره‌شده سفر خراب است."_s});
}

void VorrelTravelLocalDataSource::putTrip(const Trip &trip)
{
    // Only the key is trimmed; the map keeps the id as given and TripModel::fromMap trims it on
    // decoding. An id of " t1 " is stored under "t1" and reads back as "t1".
    const QString key = trip.id.trimmed();
    if (key.isEmpty())
        throw ValidationException(u"شناسه سفر معتبر نیست."_s);
    _trips->put(key, Value(TripModel::toMap(trip)));
    _database->flush(tripsBox);
}

void VorrelTravelLocalDataSource::deleteTrip(const QString &id)
{
    // The trip goes first: if its removal or flush throws, the cascade never starts and the rows
    // stay with their trip.
    _trips->remove(id);
    _database->flush(tripsBox);
    // Every box is tried; the first failure is reported once all have been.
    std::exception_ptr failure;
    // A generic lambda, because the four row holders are different types. If the itinerary and the
    // expenses both fail, the reservations are still swept and the itinerary's error is the one
    // rethrown.
    const auto cascade = [&](auto &rows) {
        try {
            const QStringList keys = rows.keysOf(id);
            // A box without rows for this trip is neither written nor flushed.
            if (keys.isEmpty())
                return;
            rows.box.removeAll(keys);
            _database->flush(rows.boxName);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    };
    cascade(*_checklist);
    cascade(*_itinerary);
    cascade(*_expenses);
    cascade(*_reservations);
    if (failure)
        std::rethrow_exception(failure);
}

QList<TravelItineraryItem> VorrelTravelLocalDataSource::getItineraryItems(const QString &tripId) const
{
    return _itinerary->of(tripId);
}

QList<TravelReservation> VorrelTravelLocalDataSource::getReservations(const QString &tripId) const
{
    return _reservations->of(tripId);
}

QList<TravelExpense> VorrelTravelLocalDataSource::getExpenses(const QString &tripId) const
{
    return _expenses->of(tripId);
}

QList<TravelChecklistItem> VorrelTravelLocalDataSource::getChecklistItems(const QString &tripId) const
{
    return _checklist->of(tripId);
}

std::optional<TravelItineraryItem> VorrelTravelLocalDataSource::getItineraryItemById(const QString &id) const
{
    return byId(_itinerary->box, *_database, itineraryBox, id, _itinerary->failures);
}

std::optional<TravelReservation> VorrelTravelLocalDataSource::getReservationById(const QString &id) const
{
    return byId(_reservations->box, *_database, reservationsBox, id, _reservations->failures);
}

std::optional<TravelExpense> VorrelTravelLocalDataSource::getExpenseById(const QString &id) const
{
    return byId(_expenses->box, *_database, expensesBox, id, _expenses->failures);
}

std::optional<TravelChecklistItem> VorrelTravelLocalDataSource::getChecklistItemById(const QString &id) const
{
    return byId(_checklist->box, *_database, checklistBox, id, _checklist->failures);
}

void VorrelTravelLocalDataSource::putItineraryItem(const TravelItineraryItem &item)
{
    _itinerary->box.put(item.id, Value(TravelItineraryItemModel::toMap(item)));
    _database->flush(itineraryBox);
}

void VorrelTravelLocalDataSource::putReservation(const TravelReservation &reservation)
{
    _reservations->box.put(reservation.id, Value(TravelReservationModel::toMap(reservation)));
    _database->flush(reservationsBox);
}

void VorrelTravelLocalDataSource::putExpense(const TravelExpense &expense)
{
    _expenses->box.put(expense.id, Value(TravelExpenseModel::toMap(expense)));
    _database->flush(expensesBox);
}

void VorrelTravelLocalDataSource::putChecklistItem(const TravelChecklistItem &item)
{
    // The check is on the trimmed key, so an id of spaces alone is refused before anything is
    // written.
    const QString key = item.id.trimmed();
    if (key.isEmpty())
        throw ValidationException(u"شناسه آیتم معتبر نیست."_s);
    _checklist->box.put(key, Value(TravelChecklistItemModel::toMap(item)));
    _database->flush(checklistBox);
}

void VorrelTravelLocalDataSource::deleteItineraryItem(const QString &id)
{
    // The flush follows even when there was no such key to remove.
    _itinerary->box.remove(id);
    _database->flush(itineraryBox);
}

void VorrelTravelLocalDataSource::deleteReservation(const QString &id)
{
    _reservations->box.remove(id);
    _database->flush(reservationsBox);
}

void VorrelTravelLocalDataSource::deleteExpense(const QString &id)
{
    _expenses->box.remove(id);
    _database->flush(expensesBox);
}

void VorrelTravelLocalDataSource::deleteChecklistItem(const QString &id)
{
    _checklist->box.remove(id);
    _database->flush(checklistBox);
}

WatchHandle VorrelTravelLocalDataSource::watchTrips(TravelListListener<Trip> onData,
                                                    TravelChangeListener<Trip> onChange,
                                                    TravelWatchErrorListener onError)
{
    // The handle goes straight to the caller; this class keeps no record of the watch.
    return _trips->watchKept(std::move(onData), std::move(onChange), std::move(onError));
}

WatchHandle VorrelTravelLocalDataSource::watchItineraryItems(TravelListListener<TravelItineraryItem> onData,
                                                             TravelChangeListener<TravelItineraryItem> onChange,
                                                             TravelWatchErrorListener onError)
{
    // This watch and the three below cover the whole box, with rows of every trip; a caller
    // interested in one trip must filter by tripId itself.
    return _itinerary->box.watchKept(std::move(onData), std::move(onChange), std::move(onError));
}

WatchHandle VorrelTravelLocalDataSource::watchReservations(TravelListListener<TravelReservation> onData,
                                                           TravelChangeListener<TravelReservation> onChange,
                                                           TravelWatchErrorListener onError)
{
    return _reservations->box.watchKept(std::move(onData), std::move(onChange), std::move(onError));
}

WatchHandle VorrelTravelLocalDataSource::watchExpenses(TravelListListener<TravelExpense> onData,
                                                       TravelChangeListener<TravelExpense> onChange,
                                                       TravelWatchErrorListener onError)
{
    return _expenses->box.watchKept(std::move(onData), std::move(onChange), std::move(onError));
}

WatchHandle VorrelTravelLocalDataSource::watchChecklistItems(TravelListListener<TravelChecklistItem> onData,
                                                             TravelChangeListener<TravelChecklistItem> onChange,
                                                             TravelWatchErrorListener onError)
{
    return _checklist->box.watchKept(std::move(onData), std::move(onChange), std::move(onError));
}

} // namespace vevuvi
