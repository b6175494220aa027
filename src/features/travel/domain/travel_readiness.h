#pragma once

#include "features/travel/domain/travel_checklist_item.h"
#include "features/travel/domain/travel_records.h"
#include "features/travel/domain/trip.h"

#include <QList>
#include <QString>

namespace vevuvi {

enum class TravelReadinessComponentType { packing, itinerary, reservations, budget };

struct TravelReadinessComponent {
    TravelReadinessComponentType type = TravelReadinessComponentType::packing;
    double progress = 0;
    double weight = 0;
    // A component that does not apply keeps its weight and a progress of 1, and is left out.
    bool isApplicable = true;

    int percentage() const;
};

struct TravelReadiness {
    double score = 0;
    // Packing, itinerary, reservations, budget.
    QList<TravelReadinessComponent> components;

    int percentage() const;
};

// How well a trip is prepared, from 0 to 1: packing 0.45, itinerary 0.3, reservations 0.15 and
// budget 0.1, over the components that apply.
class TravelReadinessCalculator {
public:
    TravelReadiness calculate(const QList<TravelChecklistItem> &checklist, const QList<TravelExpense> &expenses,
                              const QList<TravelItineraryItem> &itinerary, const QList<TravelReservation> &reservations,
                              const Trip &trip) const;
};

enum class TravelTipKind { packing, itinerary, reservations, budget, overview, activeTrip };

struct TravelContextualTip {
    TravelTipKind kind = TravelTipKind::overview;
    QString title;
    QString message;
    QString actionLabel;
};

// The one thing to do next for a trip: the first rule that matches, by status, dates and lists.
class TravelContextualTipBuilder {
public:
    TravelContextualTip build(const QList<TravelChecklistItem> &checklist, const QList<TravelExpense> &expenses,
                              const QList<TravelItineraryItem> &itinerary, const DateTime &now,
                              const QList<TravelReservation> &reservations, const Trip &trip) const;
};

} // namespace vevuvi
