/*
 * Declares the repository that answers travel reads, writes and watches from one shared local data
 * source. List results pass through the static sorts, which the live lists reuse, so a fetched
 * list and a watched one follow the same order rules.
 */
#pragma once

#include "features/travel/domain/travel_repository.h"

#include <memory>

namespace vevuvi {

// A forward declaration is enough, because a shared_ptr member can be declared and destroyed with
// an incomplete type.
class TravelLocalDataSource;

// The travel records over the local data source, sorted for their screens. Adds no validation
// and announces nothing.
class TravelRepositoryImpl final : public TravelRepository {
public:
    // The source must not be null: the methods call through it without a check.
    explicit TravelRepositoryImpl(std::shared_ptr<TravelLocalDataSource> local);

    // The sorts work in place. Watches take them as plain function pointers, so the signature has
    // to stay a void function over a list reference.
    static void sortTrips(QList<Trip> &trips);
    static void sortItinerary(QList<TravelItineraryItem> &items);
    static void sortReservations(QList<TravelReservation> &reservations);
    // The only descending order here: the latest expense comes first.
    static void sortExpenses(QList<TravelExpense> &expenses);
    static void sortChecklist(QList<TravelChecklistItem> &items);

    QCoro::Task<QList<Trip>> getTrips() override;
    // The stream is handed the watch that feeds it, so the caller has no separate handle to keep.
    std::shared_ptr<TravelTripsStream> watchTrips() override;
    QCoro::Task<std::optional<Trip>> getTripById(QString id) override;
    QCoro::Task<void> saveTrip(Trip trip) override;
    QCoro::Task<void> deleteTrip(QString id) override;
    QCoro::Task<QList<TravelItineraryItem>> getItineraryItems(QString tripId) override;
    QCoro::Task<QList<TravelReservation>> getReservations(QString tripId) override;
    QCoro::Task<QList<TravelExpense>> getExpenses(QString tripId) override;
    QCoro::Task<QList<TravelChecklistItem>> getChecklistItems(QString tripId) override;
    QCoro::Task<std::optional<TravelItineraryItem>> getItineraryItemById(QString id) override;
    QCoro::Task<std::optional<TravelReservation>> getReservationById(QString id) override;
    QCoro::Task<std::optional<TravelExpense>> getExpenseById(QString id) override;
    QCoro::Task<std::optional<TravelChecklistItem>> getChecklistItemById(QString itemId) override;
    QCoro::Task<void> saveItineraryItem(TravelItineraryItem item) override;
    QCoro::Task<void> saveReservation(TravelReservation reservation) override;
    QCoro::Task<void> saveExpense(TravelExpense expense) override;
    QCoro::Task<void> saveChecklistItem(TravelChecklistItem item) override;
    QCoro::Task<void> deleteItineraryItem(QString id) override;
    QCoro::Task<void> deleteReservation(QString id) override;
    QCoro::Task<void> deleteExpense(QString id) override;
    QCoro::Task<void> deleteChecklistItem(QString id) override;
    // Cancelling the returned handle drops a list still waiting to be told and silences both
    // listeners. onError is called at most once, and onData is not called after it.
    WatchHandle watchItineraryItems(QString tripId, TravelListListener<TravelItineraryItem> onData,
                                    TravelWatchErrorListener onError = {}) override;
    WatchHandle watchReservations(QString tripId, TravelListListener<TravelReservation> onData,
                                  TravelWatchErrorListener onError = {}) override;
    WatchHandle watchExpenses(QString tripId, TravelListListener<TravelExpense> onData,
                              TravelWatchErrorListener onError = {}) override;
    WatchHandle watchChecklistItems(QString tripId, TravelListListener<TravelChecklistItem> onData,
                                    TravelWatchErrorListener onError = {}) override;

private:
    // Watches refer to it weakly when they re-read, so their rows do not keep it alive.
    std::shared_ptr<TravelLocalDataSource> _local;
};

} // namespace vevuvi
