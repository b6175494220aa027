/*
 * Declares the use case behind a request to split a task; its call ends in an exception and
 * changes no stored data.
 */
#pragma once

#include "features/tasks/domain/entities/task.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

// Forward declarations are enough, since shared_ptr members can hold incomplete types.
class ClockService;
class TaskDecomposer;
class TaskRepository;

// Splits a task into blocks. It has no splitting rule: StateError.
class DecomposeTask {
public:
    DecomposeTask(std::shared_ptr<TaskRepository> repository, std::shared_ptr<TaskDecomposer> decomposer,
                  std::shared_ptr<ClockService> clock)
        : _repository(std::move(repository)), _decomposer(std::move(decomposer)), _clock(std::move(clock))
    {
    }

    // As a coroutine it delivers the StateError when the returned task is awaited.
    QCoro::Task<Task> call(QString taskId);

private:
    std::shared_ptr<TaskRepository> _repository;
    std::shared_ptr<TaskDecomposer> _decomposer;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
