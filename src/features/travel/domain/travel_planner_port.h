#pragma once

#include "features/travel/domain/travel_records.h"
#include "features/travel/domain/trip.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vevuvi {

// The mirrors of an itinerary item after a sync: a task and a calendar event, each or none.
struct TravelPlannerLink {
    std::optional<QString> taskId;
    std::optional<QString> calendarEventId;
};

// Mirrors itinerary items into the day plan (a task) and the calendar (an event).
class TravelPlannerPort {
public:
    virtual ~TravelPlannerPort() = default;

    // Brings the mirrors in line with the item's flags and contents. On a failure the task or
    // event this call created is removed again before the failure is passed on.
    virtual QCoro::Task<TravelPlannerLink> syncLinks(TravelItineraryItem item, Trip trip) = 0;
    // Removes the item's mirrors; a missing one is no error.
    virtual QCoro::Task<void> deleteLinks(TravelItineraryItem item) = 0;
};

} // namespace vevuvi
