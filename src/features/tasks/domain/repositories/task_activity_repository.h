#pragma once

#include "features/tasks/domain/entities/task_activity_report.h"

#include <QCoroTask>
#include <QList>

namespace vevuvi {

// The stored activity reports of tasks.
class TaskActivityRepository {
public:
    virtual ~TaskActivityRepository() = default;

    // Every readable report, newest first.
    virtual QCoro::Task<QList<TaskActivityReport>> getAll() = 0;
};

} // namespace vevuvi
