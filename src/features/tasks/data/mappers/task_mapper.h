#pragma once

#include "features/tasks/data/models/task_model.h"
#include "features/tasks/domain/entities/task.h"

namespace vevuvi {

class ClockService;

// Task ↔ stored record.
struct TaskMapper {
    TaskMapper() = delete;

    // The version this writer stores.
    static constexpr int schemaVersion = 5;

    // Every key of the record, in order, empty ones as null.
    static TaskModel toModel(const Task &task);
    // Throws the task constructor's ArgumentError for a record that cannot form a task.
    // A missing or unreadable creation or change time reads as the clock's UTC now.
    static Task toEntity(const TaskModel &model, const ClockService &clock);
    // As above, on the system clock.
    static Task toEntity(const TaskModel &model);

    static Value versionToValue(const TaskVersion &version);
    static Value blockToValue(const TaskBlock &block);
};

} // namespace vevuvi
