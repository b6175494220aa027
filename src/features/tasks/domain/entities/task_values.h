#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/clearable.h"
#include "features/tasks/domain/entities/task_enums.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

// When a task reminds: `offsetMinutes` before a timed schedule, or at `minuteOfDay`
// (0..1439) on a day scheduled without a time of day.
struct TaskReminder {
    bool enabled = false;
    int offsetMinutes = 0;
    int minuteOfDay = 540;

    // The same reminder switched on or off.
    TaskReminder withEnabled(bool on) const
    {
        TaskReminder copy = *this;
        copy.enabled = on;
        return copy;
    }

    // The moment the reminder fires for a task scheduled at `scheduledAt`, in local time;
    // none when off or unscheduled. A local time of day of exactly 00:00:00 is a day
    // without a time.
    std::optional<DateTime> resolve(const std::optional<DateTime> &scheduledAt) const;

    bool operator==(const TaskReminder &) const = default;
};

// One step or time block of a task. Blocks are equal when their ids are.
struct TaskBlock {
    QString id;
    QString taskId;
    QString title;
    int order = 0;
    std::optional<Duration> estimatedDuration;
    bool isCompleted = false;
    std::optional<DateTime> scheduledStart;
    std::optional<DateTime> scheduledEnd;

    struct Patch {
        std::optional<QString> title;
        std::optional<int> order;
        std::optional<bool> isCompleted;
        Clearable<Duration> estimatedDuration;
    };
    // Id, task id and the scheduled span are kept.
    TaskBlock copyWith(const Patch &patch) const;

    bool operator==(const TaskBlock &other) const noexcept { return id == other.id; }
};

// Another, often lighter, way to do a task. Versions are equal when their ids are.
struct TaskVersion {
    QString id;
    QString title;
    QString description;
    Duration estimatedDuration{0};
    TaskEnergyRequirement energyRequirement = TaskEnergyRequirement::routine;
    // The smallest acceptable version.
    bool isMinimum = false;
    QStringList steps;

    bool operator==(const TaskVersion &other) const noexcept { return id == other.id; }
};

} // namespace vevuvi
