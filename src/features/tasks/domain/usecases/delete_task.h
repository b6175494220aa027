#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vevuvi {

class TaskRepository;

// Deletes a task by id; an unknown id does nothing.
class DeleteTask {
public:
    explicit DeleteTask(std::shared_ptr<TaskRepository> repository) : _repository(std::move(repository)) {}

    QCoro::Task<void> call(QString taskId);

private:
    std::shared_ptr<TaskRepository> _repository;
};

} // namespace vevuvi
