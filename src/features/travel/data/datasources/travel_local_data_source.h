#pragma once

#include "core/shared/watch_handle.h"
#include "features/travel/domain/travel_repository.h"

#include <QList>

#include <functional>
#include <optional>

namespace vevuvi {

template <typename Model>
struct ModelBoxChange;

// One change of a travel box as its watchers see it; nullptr when the list must be taken whole.
template <typename T>
using TravelChangeListener = std::function<void(const ModelBoxChange<T> *change)>;

// The five travel boxes as stored. Lists are in key order and leave damaged records out; a
// read by id of a value that is no record or a damaged one fails with CacheException. Each
// write is one record (or one trip's rows), flushed.
class TravelLocalDataSource {
public:
    virtual ~TravelLocalDataSource() = default;

    virtual QList<Trip> getTrips() const = 0;
    virtual std::optional<Trip> getTripById(const QString &id) const = 0;
    // ValidationException for a blank id; written under the trimmed id.
    virtual void putTrip(const Trip &trip) = 0;
    // The trip, then its rows in the other four boxes.
    virtual void deleteTrip(const QString &id) = 0;

    // One trip's rows (exact trip id); cost that trip's rows.
    virtual QList<TravelItineraryItem> getItineraryItems(const QString &tripId) const = 0;
    virtual QList<TravelReservation> getReservations(const QString &tripId) const = 0;
    virtual QList<TravelExpense> getExpenses(const QString &tripId) const = 0;
    virtual QList<TravelChecklistItem> getChecklistItems(const QString &tripId) const = 0;

    virtual std::optional<TravelItineraryItem> getItineraryItemById(const QString &id) const = 0;
    virtual std::optional<TravelReservation> getReservationById(const QString &id) const = 0;
    virtual std::optional<TravelExpense> getExpenseById(const QString &id) const = 0;
    virtual std::optional<TravelChecklistItem> getChecklistItemById(const QString &id) const = 0;

    // Written under the id as given (the store refuses an empty one).
    virtual void putItineraryItem(const TravelItineraryItem &item) = 0;
    virtual void putReservation(const TravelReservation &reservation) = 0;
    virtual void putExpense(const TravelExpense &expense) = 0;
    // ValidationException for a blank id; written under the trimmed id.
    virtual void putChecklistItem(const TravelChecklistItem &item) = 0;

    // An absent key is no error.
    virtual void deleteItineraryItem(const QString &id) = 0;
    virtual void deleteReservation(const QString &id) = 0;
    virtual void deleteExpense(const QString &id) = 0;
    virtual void deleteChecklistItem(const QString &id) = 0;

    // The kept records at once and whenever they must be taken whole; each other change on its
    // own (see ModelBox::watchKept).
    [[nodiscard]] virtual WatchHandle watchTrips(TravelListListener<Trip> onData, TravelChangeListener<Trip> onChange,
                                                 TravelWatchErrorListener onError) = 0;
    [[nodiscard]] virtual WatchHandle watchItineraryItems(TravelListListener<TravelItineraryItem> onData,
                                                          TravelChangeListener<TravelItineraryItem> onChange,
                                                          TravelWatchErrorListener onError) = 0;
    [[nodiscard]] virtual WatchHandle watchReservations(TravelListListener<TravelReservation> onData,
                                                        TravelChangeListener<TravelReservation> onChange,
                                                        TravelWatchErrorListener onError) = 0;
    [[nodiscard]] virtual WatchHandle watchExpenses(TravelListListener<TravelExpense> onData,
                                                    TravelChangeListener<TravelExpense> onChange,
                                                    TravelWatchErrorListener onError) = 0;
    [[nodiscard]] virtual WatchHandle watchChecklistItems(TravelListListener<TravelChecklistItem> onData,
                                                          TravelChangeListener<TravelChecklistItem> onChange,
                                                          TravelWatchErrorListener onError) = 0;
};

} // namespace vevuvi
