#pragma once

#include <memory>

namespace vevuvi {

class ClockService;
class TaskRepository;

// Holds what it needs to move a task in time; no screen asks it yet.
class RescheduleTask {
public:
    RescheduleTask(std::shared_ptr<TaskRepository> repository, std::shared_ptr<ClockService> clock)
        : _repository(std::move(repository)), _clock(std::move(clock))
    {
    }

private:
    std::shared_ptr<TaskRepository> _repository;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
