#pragma once

#include "features/travel/domain/travel_planner_port.h"

#include <memory>

namespace vevuvi {

class CalendarRepository;
class ClockService;
class CreateTask;
class TaskRepository;
class UuidService;

// Mirrors itinerary items as tasks and calendar events. Every sync rebuilds the mirrors from the
// item, so edits made to them elsewhere are overwritten.
class VevuviTravelPlannerAdapter final : public TravelPlannerPort {
public:
    VevuviTravelPlannerAdapter(std::shared_ptr<CreateTask> createTask, std::shared_ptr<TaskRepository> tasks,
                               std::shared_ptr<CalendarRepository> calendar, std::shared_ptr<UuidService> uuids,
                               std::shared_ptr<ClockService> clock);

    QCoro::Task<TravelPlannerLink> syncLinks(TravelItineraryItem item, Trip trip) override;
    QCoro::Task<void> deleteLinks(TravelItineraryItem item) override;

    static QString taskDescription(const Trip &trip, const TravelItineraryItem &item);
    static QString calendarDescription(const Trip &trip, const TravelItineraryItem &item);
    // The item's length when positive, else 30 minutes.
    static Duration safeDuration(const TravelItineraryItem &item);
    static DateTime calendarEnd(const TravelItineraryItem &item);

private:
    QCoro::Task<TravelPlannerLink> sync(TravelItineraryItem item, Trip trip, std::optional<QString> &createdTask,
                                        std::optional<QString> &createdEvent);

    std::shared_ptr<CreateTask> _createTask;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<CalendarRepository> _calendar;
    std::shared_ptr<UuidService> _uuids;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
