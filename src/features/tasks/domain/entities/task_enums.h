#pragma once

#include "core/shared/enum_names.h"

#include <QString>

namespace vevuvi {

enum class TaskStatus { inbox, planned, inProgress, notCompleted, completed, cancelled, archived };
constexpr auto enumNameTable(TaskStatus)
{
    return enumNames(u"inbox", u"planned", u"inProgress", u"notCompleted", u"completed", u"cancelled", u"archived");
}

// The Persian label shown for the status.
QString taskStatusLabel(TaskStatus status);
// Completed, cancelled and archived: never overdue, no reminder, outside the open sections.
constexpr bool isClosedTaskStatus(TaskStatus status) noexcept
{
    return status == TaskStatus::completed || status == TaskStatus::cancelled || status == TaskStatus::archived;
}

enum class TaskPriority { low, medium, high, critical };
constexpr auto enumNameTable(TaskPriority)
{
    return enumNames(u"low", u"medium", u"high", u"critical");
}

// 0 (low) to 3 (critical): every priority ordering compares by it.
constexpr int taskPriorityRank(TaskPriority priority) noexcept
{
    return static_cast<int>(priority);
}
QString taskPriorityLabel(TaskPriority priority);

enum class TaskEnergyRequirement { recovery, routine, deep };
constexpr auto enumNameTable(TaskEnergyRequirement)
{
    return enumNames(u"recovery", u"routine", u"deep");
}

// 1 (recovery) to 3 (deep).
constexpr int taskEnergyLevel(TaskEnergyRequirement energy) noexcept
{
    return static_cast<int>(energy) + 1;
}
QString taskEnergyLabel(TaskEnergyRequirement energy);

// The order of a task list. Every filter the system builds uses `manual` (board order).
enum class TaskSortField { manual, createdAt, scheduledAt, dueAt, priority, title };
constexpr auto enumNameTable(TaskSortField)
{
    return enumNames(u"manual", u"createdAt", u"scheduledAt", u"dueAt", u"priority", u"title");
}

enum class TaskSortDirection { ascending };
constexpr auto enumNameTable(TaskSortDirection)
{
    return enumNames(u"ascending");
}

} // namespace vevuvi
