#pragma once

#include <memory>

namespace vevuvi {

class ClockService;
class TaskRepository;

// Holds what it needs to switch a task's version; no screen asks it yet.
class ChangeTaskVersion {
public:
    ChangeTaskVersion(std::shared_ptr<TaskRepository> repository, std::shared_ptr<ClockService> clock)
        : _repository(std::move(repository)), _clock(std::move(clock))
    {
    }

private:
    std::shared_ptr<TaskRepository> _repository;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
