#pragma once

#include "core/datetime/date_range.h"
#include "core/shared/clearable.h"
#include "features/tasks/domain/entities/enum_set.h"
#include "features/tasks/domain/entities/task_enums.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

// The selection and order of a task list. Empty sets mean "any".
struct TaskFilter {
    // Free text, matched case-insensitively in title, description and tags.
    QString query;
    EnumSet<TaskStatus> statuses;
    EnumSet<TaskPriority> priorities;
    EnumSet<TaskEnergyRequirement> energyRequirements;
    // Every one must be on the task.
    QStringList tags;
    std::optional<QString> goalId;
    bool onlyWithoutGoal = false;
    // The task's effective time (scheduled, else due, else created) lies in it.
    std::optional<DateRange> dateRange;
    bool includeArchived = false;
    TaskSortField sortField = TaskSortField::manual;
    TaskSortDirection sortDirection = TaskSortDirection::ascending;

    struct Patch {
        std::optional<QString> query;
        std::optional<EnumSet<TaskStatus>> statuses;
        std::optional<bool> onlyWithoutGoal;
        Clearable<QString> goalId;
    };
    // Only the query, statuses, goal flag and goal id change; the rest is kept.
    TaskFilter copyWith(const Patch &patch) const;

    // No condition at all (the sort settings do not count).
    bool isEmpty() const;
};

} // namespace vevuvi
