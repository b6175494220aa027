/*
 * Declares the read of the activity reports that the task bloc shows beside its task lists.
 */
#pragma once

#include "features/tasks/domain/entities/task_activity_report.h"

#include <QCoroTask>
#include <QList>

#include <memory>

namespace vevuvi {

class TaskActivityRepository;

// Every activity report, newest first.
class GetTaskActivityReports {
public:
    explicit GetTaskActivityReports(std::shared_ptr<TaskActivityRepository> repository)
        : _repository(std::move(repository))
    {
    }

    // Adds no sorting of its own: the order is the one the repository returns.
    QCoro::Task<QList<TaskActivityReport>> call();

private:
    std::shared_ptr<TaskActivityRepository> _repository;
};

} // namespace vevuvi
