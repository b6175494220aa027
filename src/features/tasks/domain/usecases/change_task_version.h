#pragma once

#include "features/tasks/domain/entities/task.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class TaskRepository;

// Switches a task's active version.
class ChangeTaskVersion {
public:
    ChangeTaskVersion(std::shared_ptr<TaskRepository> repository, std::shared_ptr<ClockService> clock)
        : _repository(std::move(repository)), _clock(std::move(clock))
    {
    }

    // NotFoundException "کار پیدا نشد." for an unknown task, ArgumentError for a version the
    // task does not have.
    QCoro::Task<Task> call(QString taskId, QString versionId);

private:
    std::shared_ptr<TaskRepository> _repository;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
