#pragma once

#include "core/errors/failure.h"
#include "features/tasks/domain/entities/task.h"
#include "features/tasks/domain/entities/task_activity_report.h"
#include "features/tasks/domain/entities/task_filter.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class TaskViewStatus { initial, loading, ready, saving, failure };

// What the task screens show. No ==: every new state is announced.
struct TaskState {
    TaskViewStatus status = TaskViewStatus::initial;
    // The tasks that pass `filter`, in its order.
    QList<Task> tasks;
    // Every completed task, in board order.
    QList<Task> completedTasks;
    // Newest first.
    QList<TaskActivityReport> activityReports;
    TaskFilter filter;
    std::optional<Failure> failure;
    // One-shot success message.
    std::optional<QString> message;
    // Grows with each new message or failure text; pages tell each number once.
    quint64 messageNumber = 0;
    QList<std::optional<QString>> oneShotMessages() const
    {
        return {message, failure ? std::optional<QString>(failure->message()) : std::nullopt};
    }
    // The request id of the create or update this state belongs to (saving, then ready or
    // failure); none in every other state.
    std::optional<QString> requestId;
};

} // namespace vevuvi
