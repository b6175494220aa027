#pragma once

#include "features/travel/domain/travel_checklist_item.h"
#include "features/travel/domain/travel_records.h"
#include "features/travel/domain/trip.h"

namespace vevuvi {

// The rules of travel records; each check throws ValidationException with the first rule broken.
class TravelValidator {
public:
    virtual ~TravelValidator() = default;

    virtual void validateTrip(const Trip &trip) const;
    // Also that the item lies inside the trip's days.
    virtual void validateItineraryItem(const TravelItineraryItem &item, const Trip &trip) const;
    virtual void validateReservation(const TravelReservation &reservation) const;
    virtual void validateExpense(const TravelExpense &expense) const;
    virtual void validateChecklistItem(const TravelChecklistItem &item) const;

    // From the start day's midnight to the midnight after the end day, local.
    static std::pair<DateTime, DateTime> tripRange(const Trip &trip);
    static bool fitsTrip(const TravelItineraryItem &item, const Trip &trip);
};

} // namespace vevuvi
