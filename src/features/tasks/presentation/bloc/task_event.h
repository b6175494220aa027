/*
 * Carries requests to the task bloc as plain value structs, gathered in the `TaskEvent` variant
 * that `TaskBloc::onEvent` takes. A struct becomes an event only by being listed in that variant,
 * so a new one needs an entry there. Each event holds its own values, because its handler is a
 * coroutine that can still be running after the sender has moved on.
 */
#pragma once

#include "features/alarms/domain/linked_alarm_draft.h"
#include "features/tasks/domain/entities/task.h"
#include "features/tasks/domain/entities/task_activity_report.h"
#include "features/tasks/domain/entities/task_filter.h"
#include "features/tasks/domain/usecases/create_task_input.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

struct TaskStarted {};
// Reloads the lists without a loading state.
struct TaskExternalRefreshRequested {};
struct TaskFilterChanged {
    TaskFilter filter;
};
struct TaskCreateRequested {
    CreateTaskInput input;
    std::optional<LinkedAlarmDraft> linkedAlarm;
    // Carried by the states of this mutation, so its sender recognises them.
    std::optional<QString> requestId;
};
struct TaskUpdateRequested {
    Task task;
    std::optional<LinkedAlarmDraft> linkedAlarm;
    // Left empty, the states of this update carry nothing that tells them from those of another
    // mutation.
    std::optional<QString> requestId;
};
struct TaskBlocksUpdateRequested {
    QString taskId;
    QList<TaskBlock> blocks;
};
// Applied to the stored task of `task`'s id.
struct TaskStatusChangeRequested {
    Task task;
    TaskStatus status;
};
struct TaskDeleteRequested {
    QString taskId;
};
struct TaskReorderRequested {
    QString taskId;
    TaskStatus status;
    // A fraction can name a place between two neighbours: 1.5 falls between 1.0 and 2.0 without
    // either of them changing.
    double kanbanOrder = 0.0;
};
struct TaskCompleteRequested {
    QString taskId;
};
struct TaskRescheduleRequested {
    QString taskId;
    // Empty means the request carries no time, which no `DateTime` value has to stand for.
    std::optional<DateTime> scheduledAt;
};
struct TaskVersionChangeRequested {
    QString taskId;
    QString versionId;
};
struct TaskActivitySaveRequested {
    QString taskId;
    DateTime occurredAt;
    int durationMinutes = 1;
    QString note;
};
struct TaskActivityDeleteRequested {
    QString reportId;
};
struct TaskDecomposeRequested {
    QString taskId;
};
// A search text: the current filter with this query.
struct TaskSearchChanged {
    QString query;
};

using TaskEvent =
    std::variant<TaskStarted, TaskExternalRefreshRequested, TaskFilterChanged, TaskCreateRequested, TaskUpdateRequested,
                 TaskBlocksUpdateRequested, TaskStatusChangeRequested, TaskDeleteRequested, TaskReorderRequested,
                 TaskCompleteRequested, TaskRescheduleRequested, TaskVersionChangeRequested, TaskActivitySaveRequested,
                 TaskActivityDeleteRequested, TaskDecomposeRequested, TaskSearchChanged>;

} // namespace vevuvi
