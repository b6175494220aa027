/*
 * Carries the untidied fields of a new task to CreateTask, which trims and checks them.
 */
#pragma once

#include "core/datetime/date_time.h"
#include "features/tasks/domain/entities/task_enums.h"
#include "features/tasks/domain/entities/task_values.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

// What the user gave for a new task, as typed.
struct CreateTaskInput {
    QString title;
    QString description;
    TaskPriority priority = TaskPriority::medium;
    TaskEnergyRequirement energyRequirement = TaskEnergyRequirement::routine;
    // Together with scheduledAt it gives the end time the validator sees.
    std::optional<Duration> estimatedDuration;
    // Its presence makes the new task planned instead of inbox.
    std::optional<DateTime> scheduledAt;
    std::optional<DateTime> dueAt;
    TaskReminder reminder;
    QStringList tags;
    std::optional<QString> goalId;
    // Accepted only together with a non-blank goalId.
    std::optional<QString> milestoneId;
};

} // namespace vevuvi
