/*
 * Serves travel records from the local data source, as one-off reads and as live lists. List reads
 * fetch, sort and return; writes go straight to the source. A live list goes through a KeptRows:
 * data from the source makes it re-read its rows, single changes patch them, and a sorted copy is
 * told to the listener. The watch is shared by the source's callbacks and the returned handle, and
 * its failed flag, set by an error or by cancelling, ends further telling.
 */
#include "features/travel/data/repositories/travel_repository_impl.h"

#include "core/database/model_box.h"
#include "core/shared/state_machine.h"
#include "features/travel/data/datasources/travel_local_data_source.h"

#include <QHash>
#include <QObject>

#include <algorithm>

namespace vevuvi {

namespace {

bool optionalBefore(const std::optional<DateTime> &a, const std::optional<DateTime> &b)
{
    if (!a || !b)
        return false;
    return a->isBefore(*b);
}

// One watcher's rows, kept by id: each change is applied as it comes (a row of another trip
// costs a lookup) and the sorted rows are told once per burst, on the next turn of the loop.
// The guard object dies with the watch, dropping a pending turn.
template <typename T>
struct KeptRows {
    // Decides whether a put row is kept or, if it was held before, taken out.
    std::function<bool(const T &)> belongs;
    // Full read, used for the first fill and whenever the rows cannot be patched. It must return
    // only rows that belong, since reset() does not check them.
    std::function<QList<T>()> readAll;
    std::function<void(QList<T> &)> sort;
    TravelListListener<T> onData;
    TravelWatchErrorListener onError;
    QHash<QString, T> rows;
    std::unique_ptr<QObject> guard = std::make_unique<QObject>();
    bool pending = false;
    // Set once and never cleared. Cancelling sets it too, so it means stopped as well as broken.
    bool failed = false;
    // True until the first data has been told or the subscribing call has returned.
    bool initial = true;

    // Reports only the first error. The flag is set before the listener runs, so an error raised
    // again from inside it is not told twice.
    void fail(std::exception_ptr error)
    {
        if (failed)
            return;
        failed = true;
        if (onError)
            onError(error);
    }

    // Rebuilds the rows from a full read. A read that throws ends in fail() instead of escaping
    // into the source's callback, and half-filled rows are not told because tell() checks failed.
    void reset()
    {
        try {
            rows.clear();
            for (const T &row : readAll())
                rows.insert(row.id, row);
        } catch (...) {
            fail(std::current_exception());
        }
    }

    // Patches the rows for one change. With trip t1 watched, a put of a held row that now carries
    // trip t2 fails belongs(), so the last branch removes it and the list is told without it.
    void changed(const ModelBoxChange<T> *change)
    {
        if (failed)
            return;
        // A null change, like a clear, does not say which row differs, so the rows are read
        // afresh. The null test must come first, as the later branches read through the pointer.
        if (!change || change->kind == ModelBoxChange<T>::Kind::cleared) {
            reset();
        } else if (change->kind == ModelBoxChange<T>::Kind::put && change->model && belongs(*change->model)) {
            rows.insert(change->key, *change->model);
        } else if (!rows.remove(change->key)) {
            // Another trip's row: nothing to tell.
            return;
        }
        schedule();
    }

    // A hash has no order, so the copy is sorted on each call. Rows that compare equal may change
    // places between two tellings.
    QList<T> list() const
    {
        QList<T> sorted = rows.values();
        sort(sorted);
        return sorted;
    }

    void tell()
    {
        if (!failed && onData)
            onData(list());
    }

    // Three changes in one loop turn post once: the first sets pending, the other two return, and
    // the single tell() sees the rows as the third left them.
    void schedule()
    {
        if (pending)
            return;
        pending = true;
        detail::postToLoop(guard.get(), [this] {
            // Cleared before telling, so a change made by the listener itself gets a turn of its
            // own.
            pending = false;
            tell();
        });
    }
};

// Ties the rows to a subscription and returns the handle that ends both. The list that comes with
// the data is ignored in favour of reset(), which reads only rows that belong.
template <typename T, typename Subscribe>
WatchHandle keptWatch(std::shared_ptr<KeptRows<T>> watch, Subscribe subscribe)
{
    auto handle = std::make_shared<WatchHandle>();
    *handle = subscribe(
        [watch](const QList<T> &) {
            watch->reset();
            // Data arriving while subscribe is still running is told at once, so the listener has
            // its first list before the watch call returns. Later data waits for a turn.
            if (watch->initial) {
                watch->initial = false;
                watch->tell();
                return;
            }
            watch->schedule();
        },
        [watch](const ModelBoxChange<T> *change) { watch->changed(change); },
        [watch](std::exception_ptr error) { watch->fail(error); });
    // From here on even the first data counts as a change and is told through schedule().
    watch->initial = false;
    return WatchHandle([watch, handle] {
        // The source is cancelled first so that it sends nothing new; then the posted turn is
        // dropped, and failed silences the watch for whoever still holds it.
        handle->cancel();
        watch->guard.reset();
        watch->failed = true;
    });
}

// Builds the watch for one trip's rows. The subscription is not given the trip, so tripId is
// applied twice: in belongs for single changes and in readAll for full reads. The two must agree,
// or a row would come or go depending on which path ran last.
template <typename T, typename Read, typename Subscribe>
WatchHandle tripRowsWatch(const std::shared_ptr<TravelLocalDataSource> &local, const QString &tripId,
                          void (*sort)(QList<T> &), TravelListListener<T> onData, TravelWatchErrorListener onError,
                          Read read, Subscribe subscribe)
{
    auto watch = std::make_shared<KeptRows<T>>();
    watch->belongs = [tripId](const T &row) { return row.tripId == tripId; };
    // Held weakly because the subscription's callbacks hold the watch, and a strong pointer would
    // make the watch keep its own source alive. With the source gone, a re-read gives an empty
    // list.
    const std::weak_ptr<TravelLocalDataSource> weak = local;
    watch->readAll = [weak, tripId, read] {
        const auto source = weak.lock();
        return source ? read(*source, tripId) : QList<T>{};
    };
    watch->sort = sort;
    watch->onData = std::move(onData);
    watch->onError = std::move(onError);
    // Capturing by reference works because keptWatch() calls this before it returns and does not
    // store it.
    return keptWatch<T>(watch, [&](auto data, auto change, auto error) {
        return subscribe(*local, std::move(data), std::move(change), std::move(error));
    });
}

} // namespace

TravelRepositoryImpl::TravelRepositoryImpl(std::shared_ptr<TravelLocalDataSource> local) : _local(std::move(local)) {}

void TravelRepositoryImpl::sortTrips(QList<Trip> &trips)
{
    // Of two trips starting at the same moment, the one created earlier comes first.
    std::stable_sort(trips.begin(), trips.end(), [](const Trip &a, const Trip &b) {
        if (!a.startDate.isAtSameMomentAs(b.startDate))
            return a.startDate.isBefore(b.startDate);
        return a.createdAt.isBefore(b.createdAt);
    });
}

void TravelRepositoryImpl::sortItinerary(QList<TravelItineraryItem> &items)
{
    // The stable sort leaves items with the same start in the order they came in.
    std::stable_sort(items.begin(), items.end(), [](const TravelItineraryItem &a, const TravelItineraryItem &b) {
        return a.startAt.isBefore(b.startAt);
    });
}

void TravelRepositoryImpl::sortReservations(QList<TravelReservation> &reservations)
{
    // A reservation without a start takes its place by its creation time.
    std::stable_sort(
        reservations.begin(), reservations.end(), [](const TravelReservation &a, const TravelReservation &b) {
            // A reservation without a start, created on 3 May, lands between ones starting on 1
            // May and 5 May.
            return optionalBefore(a.startAt ? a.startAt : a.createdAt, b.startAt ? b.startAt : b.createdAt);
        });
}

void TravelRepositoryImpl::sortExpenses(QList<TravelExpense> &expenses)
{
    // Newest first. The comparison is strict, so two expenses of the same moment answer false both
    // ways, as the sort requires.
    std::stable_sort(expenses.begin(), expenses.end(),
                     [](const TravelExpense &a, const TravelExpense &b) { return a.occurredAt.isAfter(b.occurredAt); });
}

void TravelRepositoryImpl::sortChecklist(QList<TravelChecklistItem> &items)
{
    // Sort orders 2, 1, 2 become 1, 2, 2, and the creation time settles which of the two 2s leads.
    std::stable_sort(items.begin(), items.end(), [](const TravelChecklistItem &a, const TravelChecklistItem &b) {
        if (a.sortOrder != b.sortOrder)
            return a.sortOrder < b.sortOrder;
        return a.createdAt.isBefore(b.createdAt);
    });
}

// Nothing is awaited here and QCoro starts a task eagerly, so the read is done when the call
// returns. An exception from the source is kept in the task and surfaces when it is awaited. The
// other reads and the writes behave alike.
QCoro::Task<QList<Trip>> TravelRepositoryImpl::getTrips()
{
    QList<Trip> trips = _local->getTrips();
    sortTrips(trips);
    co_return trips;
}

// Uses the same kept rows as the per-trip watches, but with a stream as the listener and with no
// row filtered out.
std::shared_ptr<TravelTripsStream> TravelRepositoryImpl::watchTrips()
{
    auto stream = std::make_shared<TravelTripsStream>();
    auto watch = std::make_shared<KeptRows<Trip>>();
    watch->belongs = [](const Trip &) { return true; };
    const std::weak_ptr<TravelLocalDataSource> weak = _local;
    watch->readAll = [weak] {
        const auto source = weak.lock();
        return source ? source->getTrips() : QList<Trip>{};
    };
    watch->sort = &TravelRepositoryImpl::sortTrips;
    // The stream is given the handle, which holds the watch, which holds this listener; a strong
    // pointer back to the stream would close that ring and keep it alive.
    const std::weak_ptr<TravelTripsStream> target = stream;
    watch->onData = [target](const QList<Trip> &trips) {
        if (const auto held = target.lock())
            held->add(trips);
    };
    // Capturing this is enough, since the subscribing call runs before keptWatch() returns.
    stream->hold(keptWatch<Trip>(watch, [this](auto data, auto change, auto error) {
        return _local->watchTrips(std::move(data), std::move(change), std::move(error));
    }));
    return stream;
}

QCoro::Task<std::optional<Trip>> TravelRepositoryImpl::getTripById(QString id)
{
    co_return _local->getTripById(id);
}

QCoro::Task<void> TravelRepositoryImpl::saveTrip(Trip trip)
{
    _local->putTrip(trip);
    // Makes the body a coroutine; without a co_return or co_await the function would have to build
    // and return a task itself.
    co_return;
}

// Touches nothing but the trip by its id; its itinerary, reservations, expenses and checklist are
// not handled here.
QCoro::Task<void> TravelRepositoryImpl::deleteTrip(QString id)
{
    _local->deleteTrip(id);
    co_return;
}

QCoro::Task<QList<TravelItineraryItem>> TravelRepositoryImpl::getItineraryItems(QString tripId)
{
    QList<TravelItineraryItem> items = _local->getItineraryItems(tripId);
    sortItinerary(items);
    co_return items;
}

QCoro::Task<QList<TravelReservation>> TravelRepositoryImpl::getReservations(QString tripId)
{
    QList<TravelReservation> reservations = _local->getReservations(tripId);
    sortReservations(reservations);
    co_return reservations;
}

QCoro::Task<QList<TravelExpense>> TravelRepositoryImpl::getExpenses(QString tripId)
{
    QList<TravelExpense> expenses = _local->getExpenses(tripId);
    sortExpenses(expenses);
    co_return expenses;
}

QCoro::Task<QList<TravelChecklistItem>> TravelRepositoryImpl::getChecklistItems(QString tripId)
{
    QList<TravelChecklistItem> items = _local->getChecklistItems(tripId);
    sortChecklist(items);
    co_return items;
}

QCoro::Task<std::optional<TravelItineraryItem>> TravelRepositoryImpl::getItineraryItemById(QString id)
{
    co_return _local->getItineraryItemById(id);
}

QCoro::Task<std::optional<TravelReservation>> TravelRepositoryImpl::getReservationById(QString id)
{
    co_return _local->getReservationById(id);
}

QCoro::Task<std::optional<TravelExpense>> TravelRepositoryImpl::getExpenseById(QString id)
{
    co_return _local->getExpenseById(id);
}

QCoro::Task<std::optional<TravelChecklistItem>> TravelRepositoryImpl::getChecklistItemById(QString itemId)
{
    co_return _local->getChecklistItemById(itemId);
}

// A running watch learns of the saved row through its subscription to the source, not from this
// method.
QCoro::Task<void> TravelRepositoryImpl::saveItineraryItem(TravelItineraryItem item)
{
    _local->putItineraryItem(item);
    co_return;
}

QCoro::Task<void> TravelRepositoryImpl::saveReservation(TravelReservation reservation)
{
    _local->putReservation(reservation);
    co_return;
}

QCoro::Task<void> TravelRepositoryImpl::saveExpense(TravelExpense expense)
{
    _local->putExpense(expense);
    co_return;
}

QCoro::Task<void> TravelRepositoryImpl::saveChecklistItem(TravelChecklistItem item)
{
    _local->putChecklistItem(item);
    co_return;
}

QCoro::Task<void> TravelRepositoryImpl::deleteItineraryItem(QString id)
{
    _local->deleteItineraryItem(id);
    co_return;
}

QCoro::Task<void> TravelRepositoryImpl::deleteReservation(QString id)
{
    _local->deleteReservation(id);
    co_return;
}

QCoro::Task<void> TravelRepositoryImpl::deleteExpense(QString id)
{
    _local->deleteExpense(id);
    co_return;
}

QCoro::Task<void> TravelRepositoryImpl::deleteChecklistItem(QString id)
{
    _local->deleteChecklistItem(id);
    co_return;
}

WatchHandle TravelRepositoryImpl::watchItineraryItems(QString tripId, TravelListListener<TravelItineraryItem> onData,
                                                      TravelWatchErrorListener onError)
{
    return tripRowsWatch<TravelItineraryItem>(
        _local, tripId, &TravelRepositoryImpl::sortItinerary, std::move(onData), std::move(onError),
        [](const TravelLocalDataSource &source, const QString &id) { return source.getItineraryItems(id); },
        [](TravelLocalDataSource &source, auto data, auto change, auto error) {
            return source.watchItineraryItems(std::move(data), std::move(change), std::move(error));
        });
}

// A reservation moved to another trip leaves this list and joins a watch on the other trip, as
// each judges the put by its own tripId.
WatchHandle TravelRepositoryImpl::watchReservations(QString tripId, TravelListListener<TravelReservation> onData,
                                                    TravelWatchErrorListener onError)
{
    return tripRowsWatch<TravelReservation>(
        _local, tripId, &TravelRepositoryImpl::sortReservations, std::move(onData), std::move(onError),
        [](const TravelLocalDataSource &source, const QString &id) { return source.getReservations(id); },
        [](TravelLocalDataSource &source, auto data, auto change, auto error) {
            return source.watchReservations(std::move(data), std::move(change), std::move(error));
        });
}

// An expense whose time is edited moves to its new place, because the whole list is sorted again
// for each telling.
WatchHandle TravelRepositoryImpl::watchExpenses(QString tripId, TravelListListener<TravelExpense> onData,
                                                TravelWatchErrorListener onError)
{
    return tripRowsWatch<TravelExpense>(
        _local, tripId, &TravelRepositoryImpl::sortExpenses, std::move(onData), std::move(onError),
        [](const TravelLocalDataSource &source, const QString &id) { return source.getExpenses(id); },
        [](TravelLocalDataSource &source, auto data, auto change, auto error) {
            return source.watchExpenses(std::move(data), std::move(change), std::move(error));
        });
}

WatchHandle TravelRepositoryImpl::watchChecklistItems(QString tripId, TravelListListener<TravelChecklistItem> onData,
                                                      TravelWatchErrorListener onError)
{
    return tripRowsWatch<TravelChecklistItem>(
        _local, tripId, &TravelRepositoryImpl::sortChecklist, std::move(onData), std::move(onError),
        [](const TravelLocalDataSource &source, const QString &id) { return source.getChecklistItems(id); },
        [](TravelLocalDataSource &source, auto data, auto change, auto error) {
            return source.watchChecklistItems(std::move(data), std::move(change), std::move(error));
        });
}

} // namespace vevuvi
