#pragma once

#include "features/travel/domain/travel_planner_port.h"
#include "features/travel/domain/travel_repository.h"
#include "features/travel/domain/travel_validator.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class ClockService;
class UuidService;

// One trip with everything that belongs to it, each list in the repository's order.
struct TripDetails {
    Trip trip;
    QList<TravelChecklistItem> checklist;
    QList<TravelItineraryItem> itinerary;
    QList<TravelExpense> expenses;
    QList<TravelReservation> reservations;
};

struct TravelServices {
    std::shared_ptr<TravelRepository> repository;
    std::shared_ptr<TravelValidator> validator;
    std::shared_ptr<TravelPlannerPort> planner;
    std::shared_ptr<UuidService> uuids;
    std::shared_ptr<ClockService> clock;
};

// The travel changes, one class each. Failures are thrown as the shared application exceptions
// with a Persian message; validation runs before anything is written.
class TravelUseCase {
public:
    explicit TravelUseCase(TravelServices services) : _s(std::move(services)) {}
    virtual ~TravelUseCase() = default;

protected:
    QCoro::Task<Trip> requireTrip(QString tripId) const;
    QString newId() const;
    DateTime now() const;
    DateTime utcNow() const;

    TravelServices _s;
};

class GetTrips : public TravelUseCase {
public:
    using TravelUseCase::TravelUseCase;
    virtual QCoro::Task<QList<Trip>> call();
};

class GetTripDetails : public TravelUseCase {
public:
    using TravelUseCase::TravelUseCase;
    // NotFoundException when there is no such trip.
    virtual QCoro::Task<TripDetails> call(QString tripId);
};

struct NewTrip {
    QString title;
    QString destination;
    DateTime startDate;
    DateTime endDate;
    TripStatus status = TripStatus::planning;
    QString description;
    int companionCount = 0;
    double budgetAmount = 0;
};

class CreateTrip : public TravelUseCase {
public:
    using TravelUseCase::TravelUseCase;
    virtual QCoro::Task<Trip> call(NewTrip input);
};

class UpdateTrip : public TravelUseCase {
public:
    using TravelUseCase::TravelUseCase;
    // Refused when one of the trip's itinerary items would fall outside its new days.
    virtual QCoro::Task<Trip> call(Trip edited);
};

class DeleteTrip : public TravelUseCase {
public:
    using TravelUseCase::TravelUseCase;
    // The itinerary's mirrors first; a failure there keeps every travel record.
    virtual QCoro::Task<void> call(QString tripId);
};

class AddChecklistItem : public TravelUseCase {
public:
    using TravelUseCase::TravelUseCase;
    virtual QCoro::Task<TravelChecklistItem> call(QString tripId, QString title, TravelChecklistCategory category,
                                                  bool isRequired);
};

class UpdateChecklistItem : public TravelUseCase {
public:
    using TravelUseCase::TravelUseCase;
    // NotFoundException when the item is gone: a deleted item is not written again.
    virtual QCoro::Task<TravelChecklistItem> call(TravelChecklistItem item);
};

class ToggleChecklistItem : public TravelUseCase {
public:
    using TravelUseCase::TravelUseCase;
    virtual QCoro::Task<TravelChecklistItem> call(QString itemId);
};

class DeleteChecklistItem : public TravelUseCase {
public:
    using TravelUseCase::TravelUseCase;
    virtual QCoro::Task<void> call(QString itemId);
};

struct NewItineraryItem {
    QString tripId;
    QString title;
    DateTime startAt;
    DateTime endAt;
    QString description;
    QString location;
    bool addToPlanner = true;
    bool addToCalendar = true;
};

// The itinerary changes keep the mirrors in step. When the item's save fails after a mirror was
// made, the mirrors made in that call are removed, so a retry does not leave one behind.
class AddItineraryItem : public TravelUseCase {
public:
    using TravelUseCase::TravelUseCase;
    virtual QCoro::Task<TravelItineraryItem> call(NewItineraryItem input);
};

class UpdateItineraryItem : public TravelUseCase {
public:
    using TravelUseCase::TravelUseCase;
    virtual QCoro::Task<TravelItineraryItem> call(TravelItineraryItem item);
};

class ToggleItineraryItem : public TravelUseCase {
public:
    using TravelUseCase::TravelUseCase;
    virtual QCoro::Task<TravelItineraryItem> call(QString itemId);
};

class DeleteItineraryItem : public TravelUseCase {
public:
    using TravelUseCase::TravelUseCase;
    virtual QCoro::Task<void> call(QString itemId);
};

struct NewTravelExpense {
    QString tripId;
    QString title;
    double amount = 0;
    DateTime occurredAt;
    TravelExpenseCategory category = TravelExpenseCategory::other;
    QString note;
};

class AddTravelExpense : public TravelUseCase {
public:
    using TravelUseCase::TravelUseCase;
    virtual QCoro::Task<TravelExpense> call(NewTravelExpense input);
};

class UpdateTravelExpense : public TravelUseCase {
public:
    using TravelUseCase::TravelUseCase;
    virtual QCoro::Task<TravelExpense> call(TravelExpense expense);
};

class DeleteTravelExpense : public TravelUseCase {
public:
    using TravelUseCase::TravelUseCase;
    virtual QCoro::Task<void> call(QString expenseId);
};

struct NewTravelReservation {
    QString tripId;
    QString title;
    TravelReservationType type = TravelReservationType::other;
    QString provider;
    QString confirmationCode;
    std::optional<DateTime> startAt;
    std::optional<DateTime> endAt;
    QString location;
    QString note;
};

class AddTravelReservation : public TravelUseCase {
public:
    using TravelUseCase::TravelUseCase;
    virtual QCoro::Task<TravelReservation> call(NewTravelReservation input);
};

class UpdateTravelReservation : public TravelUseCase {
public:
    using TravelUseCase::TravelUseCase;
    virtual QCoro::Task<TravelReservation> call(TravelReservation reservation);
};

class DeleteTravelReservation : public TravelUseCase {
public:
    using TravelUseCase::TravelUseCase;
    virtual QCoro::Task<void> call(QString reservationId);
};

} // namespace vevuvi
