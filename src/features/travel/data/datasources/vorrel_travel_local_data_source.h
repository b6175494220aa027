/*
 * Declares the travel data source that keeps decoded models over one shared database. Trips sit in
 * a plain model box, while each per-trip kind sits in a holder that adds an index by trip. The box
 * and holder types stay incomplete here, so includers do not need the database headers and
 * everything that touches those types is defined in the implementation. The members are built from
 * the database and depend on their order of declaration.
 */
#pragma once

#include "features/travel/data/datasources/travel_local_data_source.h"

#include <memory>

namespace vevuvi {

// Forward declarations are enough because the class holds these types only through smart pointers.
class AppDatabase;
template <typename Model>
class ModelBox;

// The travel boxes through kept model boxes: each record is decoded once and kept by key,
// current from the box's own changes; the four per-trip boxes are also kept by trip, so one
// trip's rows and the delete cascade cost that trip's rows. A damaged record is logged by box
// and key and left out.
class VorrelTravelLocalDataSource final : public TravelLocalDataSource {
public:
    // The same constant serves the model box, the raw read by id and the flush; the three must
    // agree or a write would flush a different box.
    static const QString tripsBox;
    static const QString itineraryBox;
    static const QString reservationsBox;
    static const QString expensesBox;
    static const QString checklistBox;

    explicit VorrelTravelLocalDataSource(std::shared_ptr<AppDatabase> database);
    // Must stay out of line: a destructor defaulted here would have to delete incomplete types.
    ~VorrelTravelLocalDataSource() override;

    QList<Trip> getTrips() const override;
    std::optional<Trip> getTripById(const QString &id) const override;
    void putTrip(const Trip &trip) override;
    // Not atomic across boxes: a failure in one row box leaves the trip already deleted, and the
    // other row boxes are still swept before the error is thrown.
    void deleteTrip(const QString &id) override;
    QList<TravelItineraryItem> getItineraryItems(const QString &tripId) const override;
    QList<TravelReservation> getReservations(const QString &tripId) const override;
    QList<TravelExpense> getExpenses(const QString &tripId) const override;
    QList<TravelChecklistItem> getChecklistItems(const QString &tripId) const override;
    std::optional<TravelItineraryItem> getItineraryItemById(const QString &id) const override;
    std::optional<TravelReservation> getReservationById(const QString &id) const override;
    std::optional<TravelExpense> getExpenseById(const QString &id) const override;
    std::optional<TravelChecklistItem> getChecklistItemById(const QString &id) const override;
    void putItineraryItem(const TravelItineraryItem &item) override;
    void putReservation(const TravelReservation &reservation) override;
    void putExpense(const TravelExpense &expense) override;
    void putChecklistItem(const TravelChecklistItem &item) override;
    void deleteItineraryItem(const QString &id) override;
    void deleteReservation(const QString &id) override;
    void deleteExpense(const QString &id) override;
    void deleteChecklistItem(const QString &id) override;
    WatchHandle watchTrips(TravelListListener<Trip> onData, TravelChangeListener<Trip> onChange,
                           TravelWatchErrorListener onError) override;
    WatchHandle watchItineraryItems(TravelListListener<TravelItineraryItem> onData,
                                    TravelChangeListener<TravelItineraryItem> onChange,
                                    TravelWatchErrorListener onError) override;
    WatchHandle watchReservations(TravelListListener<TravelReservation> onData,
                                  TravelChangeListener<TravelReservation> onChange,
                                  TravelWatchErrorListener onError) override;
    WatchHandle watchExpenses(TravelListListener<TravelExpense> onData, TravelChangeListener<TravelExpense> onChange,
                              TravelWatchErrorListener onError) override;
    WatchHandle watchChecklistItems(TravelListListener<TravelChecklistItem> onData,
                                    TravelChangeListener<TravelChecklistItem> onChange,
                                    TravelWatchErrorListener onError) override;

private:
    // One per-trip box together with its name, its read messages and its trip index.
    template <typename T>
    struct TripRows;

    // Declared first so that it is built before the boxes that take it and released after them.
    std::shared_ptr<AppDatabase> _database;
    // Trips are looked up by id alone, so they need no index by trip.
    std::unique_ptr<ModelBox<Trip>> _trips;
    std::unique_ptr<TripRows<TravelItineraryItem>> _itinerary;
    std::unique_ptr<TripRows<TravelReservation>> _reservations;
    std::unique_ptr<TripRows<TravelExpense>> _expenses;
    std::unique_ptr<TripRows<TravelChecklistItem>> _checklist;
};

} // namespace vevuvi
