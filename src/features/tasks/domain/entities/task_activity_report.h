#pragma once

#include "core/datetime/date_time.h"

#include <QString>

namespace vevuvi {

// Work done on a task: when, how many minutes (at least 1) and a note.
struct TaskActivityReport {
    QString id;
    QString taskId;
    DateTime occurredAt;
    int durationMinutes = 1;
    QString note;
    DateTime createdAt;
    DateTime updatedAt;

    bool operator==(const TaskActivityReport &) const = default;
};

} // namespace vevuvi
