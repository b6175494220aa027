#pragma once

#include <memory>

namespace vevuvi {

class TaskRepository;

// Holds what it needs to give the tasks of today; nothing in the program calls it.
class GetTodayTasks {
public:
    explicit GetTodayTasks(std::shared_ptr<TaskRepository> repository) : _repository(std::move(repository)) {}

private:
    std::shared_ptr<TaskRepository> _repository;
};

} // namespace vevuvi
