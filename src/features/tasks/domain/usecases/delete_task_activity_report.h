#pragma once

#include <memory>

namespace vevuvi {

class ClockService;
class TaskActivityRepository;
class TaskRepository;

// Holds what it needs to delete an activity report; no screen asks it yet.
class DeleteTaskActivityReport {
public:
    DeleteTaskActivityReport(std::shared_ptr<TaskActivityRepository> activities, std::shared_ptr<TaskRepository> tasks,
                             std::shared_ptr<ClockService> clock)
        : _activities(std::move(activities)), _tasks(std::move(tasks)), _clock(std::move(clock))
    {
    }

private:
    std::shared_ptr<TaskActivityRepository> _activities;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
