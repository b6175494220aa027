#pragma once

#include <memory>

namespace vevuvi {

class TaskRepository;

// Holds what it needs to give searches tasks; nothing in the program calls it.
class SearchTasks {
public:
    explicit SearchTasks(std::shared_ptr<TaskRepository> repository) : _repository(std::move(repository)) {}

private:
    std::shared_ptr<TaskRepository> _repository;
};

} // namespace vevuvi
