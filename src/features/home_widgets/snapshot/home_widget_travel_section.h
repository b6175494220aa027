#pragma once

#include "core/shared/value.h"
#include "features/travel/domain/travel_checklist_item.h"
#include "features/travel/domain/travel_records.h"
#include "features/travel/domain/trip.h"

#include <QList>

#include <optional>

namespace vevuvi {

// The active or upcoming trip that starts first; a cancelled trip never.
std::optional<Trip> homeWidgetTravelTrip(const QList<Trip> &trips, const DateTime &now);

// The trip's next reservation and itinerary item and its packing. Without "dataReady"; only
// "trip" null without a trip.
ValueMap homeWidgetTravelSection(const std::optional<Trip> &trip, QList<TravelChecklistItem> packing,
                                 QList<TravelReservation> reservations, QList<TravelItineraryItem> itinerary,
                                 const DateTime &now);

} // namespace vevuvi
