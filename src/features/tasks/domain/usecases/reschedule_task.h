#pragma once

#include "features/tasks/domain/entities/task.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class TaskRepository;

// Moves a task in time: the new scheduled time (none unschedules it), stored with the next
// revision.
class RescheduleTask {
public:
    RescheduleTask(std::shared_ptr<TaskRepository> repository, std::shared_ptr<ClockService> clock)
        : _repository(std::move(repository)), _clock(std::move(clock))
    {
    }

    // NotFoundException "کار پیدا نشد." for an unknown id.
    QCoro::Task<Task> call(QString taskId, std::optional<DateTime> scheduledAt);

private:
    std::shared_ptr<TaskRepository> _repository;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
