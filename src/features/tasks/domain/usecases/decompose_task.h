#pragma once

#include <memory>

namespace vevuvi {

class ClockService;
class TaskDecomposer;
class TaskRepository;

// Holds what it needs to split a task into blocks; no screen asks it yet.
class DecomposeTask {
public:
    DecomposeTask(std::shared_ptr<TaskRepository> repository, std::shared_ptr<TaskDecomposer> decomposer,
                  std::shared_ptr<ClockService> clock)
        : _repository(std::move(repository)), _decomposer(std::move(decomposer)), _clock(std::move(clock))
    {
    }

private:
    std::shared_ptr<TaskRepository> _repository;
    std::shared_ptr<TaskDecomposer> _decomposer;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
