/*
 * Defines the vocabulary between the travel pages and their machine: one state struct that flows
 * out and one variant of request structs that flows in. A page adds a TravelEvent to the port, and
 * the machine behind it answers with new TravelState values that the page draws from. New rows are
 * requested with a trip id and loose values, updates with the whole changed record, and toggles
 * and deletes with an id alone. The draft structs stay on the page side and are not part of the
 * variant.
 */
#pragma once

#include "core/shared/machine_port.h"
#include "features/travel/domain/travel_checklist_item.h"
#include "features/travel/domain/travel_records.h"
#include "features/travel/domain/trip.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// Loading and failure say nothing about the data: the lists may still hold what was shown before,
// so a page checks them too before it hides its content.
enum class TravelViewStatus { initial, loading, ready, saving, failure };

// What the last successful change was; the editor closes on a trip saved, details on a delete.
enum class TravelLastAction {
    none,
    tripCreated,
    tripUpdated,
    tripDeleted,
    checklistChanged,
    itineraryChanged,
    expenseChanged,
    reservationChanged
};

// One snapshot for all travel screens. The trips serve the list, while the selected trip and the
// four row lists serve one trip's details.
struct TravelState {
    TravelViewStatus status = TravelViewStatus::initial;
    QList<Trip> trips;
    std::optional<Trip> selectedTrip;
    QList<TravelChecklistItem> checklist;
    QList<TravelItineraryItem> itinerary;
    QList<TravelExpense> expenses;
    QList<TravelReservation> reservations;
    TravelLastAction lastAction = TravelLastAction::none;
    std::optional<QString> lastSavedTripId;
    // A one-shot success message.
    std::optional<QString> message;
    // May stay the same over several states, so a page that announces it has to remember the last
    // text it announced.
    std::optional<QString> errorMessage;

    int packedCount() const;
    // 0 to 1; 0 for an empty list.
    double checklistProgress() const;
    double totalExpenses() const;
    int completedItineraryCount() const;
};

// Asks for the trip list. It carries nothing, so the same event serves a retry, a pull to refresh
// and the return from another page.
struct TravelStarted {};
struct TravelTripRequested {
    QString tripId;
};
// Has no trip id, because the trip doesn't exist yet; an update carries a full Trip instead.
struct TravelTripCreateRequested {
    QString title;
    QString destination;
    DateTime startDate;
    DateTime endDate;
    TripStatus status = TripStatus::planning;
    QString description;
    int companionCount = 0;
    double budgetAmount = 0;
    // New trips always get "IRR".
    QString currencyCode = QStringLiteral("IRR");
};
struct TravelTripUpdateRequested {
    Trip trip;
};
struct TravelTripDeleteRequested {
    QString tripId;
};
struct TravelChecklistAddRequested {
    QString tripId;
    QString title;
    TravelChecklistCategory category = TravelChecklistCategory::other;
    bool isRequired = false;
};
// Names the item but not the wanted value, so two of these in a row are two flips, not one
// repeated setting.
struct TravelChecklistToggleRequested {
    QString itemId;
};
struct TravelChecklistUpdateRequested {
    TravelChecklistItem item;
};
struct TravelChecklistDeleteRequested {
    QString itemId;
};
struct TravelItineraryAddRequested {
    QString tripId;
    QString title;
    DateTime startAt;
    DateTime endAt;
    QString description;
    QString location;
    bool addToPlanner = true;
    bool addToCalendar = true;
};
struct TravelItineraryUpdateRequested {
    TravelItineraryItem item;
};
struct TravelItineraryToggleRequested {
    QString itemId;
};
struct TravelItineraryDeleteRequested {
    QString itemId;
};
struct TravelExpenseAddRequested {
    QString tripId;
    QString title;
    double amount = 0;
    DateTime occurredAt;
    TravelExpenseCategory category = TravelExpenseCategory::other;
    QString note;
};
struct TravelExpenseUpdateRequested {
    TravelExpense expense;
};
struct TravelExpenseDeleteRequested {
    QString expenseId;
};
struct TravelReservationAddRequested {
    QString tripId;
    QString title;
    TravelReservationType type = TravelReservationType::other;
    QString provider;
    QString confirmationCode;
    // A reservation may lack either time, unlike an itinerary item, whose start and end are plain
    // values.
    std::optional<DateTime> startAt;
    std::optional<DateTime> endAt;
    QString location;
    QString note;
};
struct TravelReservationUpdateRequested {
    TravelReservation reservation;
};
struct TravelReservationDeleteRequested {
    QString reservationId;
};

using TravelEvent =
    std::variant<TravelStarted, TravelTripRequested, TravelTripCreateRequested, TravelTripUpdateRequested,
                 TravelTripDeleteRequested, TravelChecklistAddRequested, TravelChecklistToggleRequested,
                 TravelChecklistUpdateRequested, TravelChecklistDeleteRequested, TravelItineraryAddRequested,
                 TravelItineraryUpdateRequested, TravelItineraryToggleRequested, TravelItineraryDeleteRequested,
                 TravelExpenseAddRequested, TravelExpenseUpdateRequested, TravelExpenseDeleteRequested,
                 TravelReservationAddRequested, TravelReservationUpdateRequested, TravelReservationDeleteRequested>;
using TravelBlocEvent = TravelEvent;

// What an item sheet returns: the entered values, turned by its page into an add or an update.
struct TravelChecklistDraft {
    // No trip id here: the page that turns a draft into an add request supplies it, and for an
    // update it needs the existing item as well.
    QString title;
    TravelChecklistCategory category = TravelChecklistCategory::other;
    bool isRequired = false;
};
struct TravelItineraryDraft {
    QString title;
    DateTime startAt;
    DateTime endAt;
    QString description;
    QString location;
    bool addToPlanner = true;
    bool addToCalendar = true;
};
struct TravelExpenseDraft {
    QString title;
    double amount = 0;
    DateTime occurredAt;
    TravelExpenseCategory category = TravelExpenseCategory::other;
    QString note;
};
struct TravelReservationDraft {
    QString title;
    TravelReservationType type = TravelReservationType::other;
    QString provider;
    QString confirmationCode;
    std::optional<DateTime> startAt;
    std::optional<DateTime> endAt;
    QString location;
    QString note;
};

// The trips and one trip, as the travel pages read and change them.
class TravelBlocPort : public MachinePort<TravelState, TravelBlocEvent> {};

} // namespace vevuvi
