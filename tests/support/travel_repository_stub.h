/*
 * Answers travel reads, writes and watches with fixed results and has no data members, so no call
 * can affect a later one. The reads and writes are coroutines that reach `co_return` without
 * awaiting anything, so their tasks are already finished when the caller gets them. Trips are
 * watched through a stream object, while the four per-trip lists call a listener through one
 * shared helper.
 */
#pragma once

#include "features/travel/domain/travel_repository.h"

namespace vevuvi::testing {

// Travel that holds nothing and keeps nothing: every list is empty, every lookup finds nothing,
// every write is dropped, and a watch tells an empty list once. Fakes override what their test
// reads.
class TravelRepositoryStub : public TravelRepository {
public:
    QCoro::Task<QList<Trip>> getTrips() override { co_return QList<Trip>{}; }
    std::shared_ptr<TravelTripsStream> watchTrips() override
    {
        // Each call builds its own stream, so watchers share nothing. The list is added before the
        // caller holds the stream, so no listener can be attached at that moment.
        auto trips = std::make_shared<TravelTripsStream>();
        trips->add({});
        return trips;
    }
    QCoro::Task<std::optional<Trip>> getTripById(QString) override { co_return std::nullopt; }
    // Completes normally although nothing is stored: after saving a trip, `getTripById` with its
    // id still gives `nullopt`. A test that reads back what it wrote must override both sides.
    QCoro::Task<void> saveTrip(Trip) override { co_return; }
    QCoro::Task<void> deleteTrip(QString) override { co_return; }
    QCoro::Task<QList<TravelItineraryItem>> getItineraryItems(QString) override
    {
        co_return QList<TravelItineraryItem>{};
    }
    QCoro::Task<QList<TravelReservation>> getReservations(QString) override { co_return QList<TravelReservation>{}; }
    QCoro::Task<QList<TravelExpense>> getExpenses(QString) override { co_return QList<TravelExpense>{}; }
    QCoro::Task<QList<TravelChecklistItem>> getChecklistItems(QString) override
    {
        co_return QList<TravelChecklistItem>{};
    }
    QCoro::Task<std::optional<TravelItineraryItem>> getItineraryItemById(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<TravelReservation>> getReservationById(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<TravelExpense>> getExpenseById(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<TravelChecklistItem>> getChecklistItemById(QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveItineraryItem(TravelItineraryItem) override { co_return; }
    QCoro::Task<void> saveReservation(TravelReservation) override { co_return; }
    QCoro::Task<void> saveExpense(TravelExpense) override { co_return; }
    QCoro::Task<void> saveChecklistItem(TravelChecklistItem) override { co_return; }
    QCoro::Task<void> deleteItineraryItem(QString) override { co_return; }
    QCoro::Task<void> deleteReservation(QString) override { co_return; }
    QCoro::Task<void> deleteExpense(QString) override { co_return; }
    QCoro::Task<void> deleteChecklistItem(QString) override { co_return; }
    WatchHandle watchItineraryItems(QString, TravelListListener<TravelItineraryItem> onData,
                                    TravelWatchErrorListener) override
    {
        // `T` is deduced from the listener, here `TravelItineraryItem`. The trip id and the error
        // listener are ignored, so an unknown id reports no error.
        return told(onData);
    }
    WatchHandle watchReservations(QString, TravelListListener<TravelReservation> onData,
                                  TravelWatchErrorListener) override
    {
        return told(onData);
    }
    WatchHandle watchExpenses(QString, TravelListListener<TravelExpense> onData, TravelWatchErrorListener) override
    {
        return told(onData);
    }
    WatchHandle watchChecklistItems(QString, TravelListListener<TravelChecklistItem> onData,
                                    TravelWatchErrorListener) override
    {
        return told(onData);
    }

private:
    // Calls the listener synchronously, before the watch method returns, so a callback must not
    // depend on the handle its caller is about to receive.
    template <typename T>
    static WatchHandle told(const TravelListListener<T> &onData)
    {
        // An unset listener is skipped, and the caller still gets a handle.
        if (onData)
            onData({});
        // The handle is default-constructed and tied to no subscription, as `onData` is not kept
        // after this call.
        return {};
    }
};

} // namespace vevuvi::testing
