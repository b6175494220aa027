#pragma once

#include "core/shared/watch_handle.h"
#include "features/travel/domain/travel_checklist_item.h"
#include "features/travel/domain/travel_records.h"
#include "features/travel/domain/trip.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

template <typename T>
using TravelListListener = std::function<void(const QList<T> &)>;
using TravelWatchErrorListener = std::function<void(std::exception_ptr)>;

// The account's trips and, per trip, the itinerary, reservations, expenses and packing list.
// Writes announce nothing: readers follow the watches. A damaged record is left out of lists;
// a read by id of one fails with CacheException.
class TravelRepository {
public:
    virtual ~TravelRepository() = default;

    // By start date, then by creation time.
    virtual QCoro::Task<QList<Trip>> getTrips() = 0;
    // The trips by start date now and after each burst of changes of the trips box.
    virtual std::shared_ptr<TravelTripsStream> watchTrips() = 0;
    virtual QCoro::Task<std::optional<Trip>> getTripById(QString id) = 0;
    virtual QCoro::Task<void> saveTrip(Trip trip) = 0;
    // The trip and every row of it in the other boxes.
    virtual QCoro::Task<void> deleteTrip(QString id) = 0;

    // By start.
    virtual QCoro::Task<QList<TravelItineraryItem>> getItineraryItems(QString tripId) = 0;
    // By start, those without one by creation time.
    virtual QCoro::Task<QList<TravelReservation>> getReservations(QString tripId) = 0;
    // Newest spending first.
    virtual QCoro::Task<QList<TravelExpense>> getExpenses(QString tripId) = 0;
    // By sort order, then by creation time.
    virtual QCoro::Task<QList<TravelChecklistItem>> getChecklistItems(QString tripId) = 0;

    virtual QCoro::Task<std::optional<TravelItineraryItem>> getItineraryItemById(QString id) = 0;
    virtual QCoro::Task<std::optional<TravelReservation>> getReservationById(QString id) = 0;
    virtual QCoro::Task<std::optional<TravelExpense>> getExpenseById(QString id) = 0;
    virtual QCoro::Task<std::optional<TravelChecklistItem>> getChecklistItemById(QString itemId) = 0;

    // Insert or replace by id; one record written and flushed.
    virtual QCoro::Task<void> saveItineraryItem(TravelItineraryItem item) = 0;
    virtual QCoro::Task<void> saveReservation(TravelReservation reservation) = 0;
    virtual QCoro::Task<void> saveExpense(TravelExpense expense) = 0;
    virtual QCoro::Task<void> saveChecklistItem(TravelChecklistItem item) = 0;

    virtual QCoro::Task<void> deleteItineraryItem(QString id) = 0;
    virtual QCoro::Task<void> deleteReservation(QString id) = 0;
    virtual QCoro::Task<void> deleteExpense(QString id) = 0;
    virtual QCoro::Task<void> deleteChecklistItem(QString id) = 0;

    // One trip's rows in the orders above at once, inside this call, then after each burst of
    // changes of their box, on the next turn of the event loop; a change costs its record.
    [[nodiscard]] virtual WatchHandle watchItineraryItems(QString tripId,
                                                          TravelListListener<TravelItineraryItem> onData,
                                                          TravelWatchErrorListener onError = {}) = 0;
    [[nodiscard]] virtual WatchHandle watchReservations(QString tripId, TravelListListener<TravelReservation> onData,
                                                        TravelWatchErrorListener onError = {}) = 0;
    [[nodiscard]] virtual WatchHandle watchExpenses(QString tripId, TravelListListener<TravelExpense> onData,
                                                    TravelWatchErrorListener onError = {}) = 0;
    [[nodiscard]] virtual WatchHandle watchChecklistItems(QString tripId,
                                                          TravelListListener<TravelChecklistItem> onData,
                                                          TravelWatchErrorListener onError = {}) = 0;
};

} // namespace vevuvi
