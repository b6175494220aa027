#pragma once

#include "core/shared/state_machine.h"
#include "features/travel/domain/travel_use_cases.h"
#include "features/travel/presentation/travel_bloc_port.h"

#include <QSet>

#include <memory>

namespace vevuvi {

// Every travel screen's machine. Events run side by side and the last state emitted wins; a
// second toggle of an item whose toggle is running is dropped. Failures become a failure state
// with the error's own Persian message, or the handler's fallback for other errors, keeping
// the data already shown.
class TravelBloc final : public Bloc<TravelState, TravelEvent> {
public:
    struct UseCases {
        std::shared_ptr<GetTrips> getTrips;
        std::shared_ptr<GetTripDetails> getTripDetails;
        std::shared_ptr<CreateTrip> createTrip;
        std::shared_ptr<UpdateTrip> updateTrip;
        std::shared_ptr<DeleteTrip> deleteTrip;
        std::shared_ptr<AddChecklistItem> addChecklistItem;
        std::shared_ptr<UpdateChecklistItem> updateChecklistItem;
        std::shared_ptr<ToggleChecklistItem> toggleChecklistItem;
        std::shared_ptr<DeleteChecklistItem> deleteChecklistItem;
        std::shared_ptr<AddItineraryItem> addItineraryItem;
        std::shared_ptr<UpdateItineraryItem> updateItineraryItem;
        std::shared_ptr<ToggleItineraryItem> toggleItineraryItem;
        std::shared_ptr<DeleteItineraryItem> deleteItineraryItem;
        std::shared_ptr<AddTravelExpense> addExpense;
        std::shared_ptr<UpdateTravelExpense> updateExpense;
        std::shared_ptr<DeleteTravelExpense> deleteExpense;
        std::shared_ptr<AddTravelReservation> addReservation;
        std::shared_ptr<UpdateTravelReservation> updateReservation;
        std::shared_ptr<DeleteTravelReservation> deleteReservation;
    };

    explicit TravelBloc(UseCases useCases);

protected:
    QCoro::Task<> onEvent(TravelEvent event) override;

private:
    QCoro::Task<> loadTrips();
    QCoro::Task<> loadTrip(QString tripId);
    // A save, toggle or delete of a trip or of one of its rows.
    QCoro::Task<> change(TravelEvent event);
    QCoro::Task<> deleteRow(TravelEvent event);
    void emitSaving();
    void emitFailure(std::exception_ptr error, const QString &fallback);
    QCoro::Task<> refresh(QString tripId, TravelLastAction action, std::optional<QString> message);
    QCoro::Task<> reloadTrips(std::optional<Trip> selected, TravelLastAction action, QString message);
    // Ends a change: the work gives the trip to refresh, or fails.
    QCoro::Task<> finish(QCoro::Task<QString> work, TravelLastAction action, std::optional<QString> message,
                         QString fallback);
    // Ends a trip change: the work gives the trip to select (none after a delete) and the list reloads.
    QCoro::Task<> finishTrip(QCoro::Task<std::optional<Trip>> work, TravelLastAction action, QString message,
                             QString fallback);

    UseCases _u;
    QSet<QString> _checklistToggles;
    QSet<QString> _itineraryToggles;
};

// The page-facing port over a TravelBloc.
class TravelBlocPortOver final : public TravelBlocPort {
public:
    explicit TravelBlocPortOver(std::shared_ptr<TravelBloc> machine);
    void add(TravelEvent event) override;
    const std::shared_ptr<TravelBloc> &machine() const { return _machine; }

protected:
    void onClose() override;

private:
    std::shared_ptr<TravelBloc> _machine;
};

} // namespace vevuvi
