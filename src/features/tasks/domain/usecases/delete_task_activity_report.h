/*
 * Declares the use case behind a request to remove a report; its call ends in an exception, and no
 * report or task is touched.
 */
#pragma once

#include "core/datetime/date_time.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vevuvi {

class ClockService;
class TaskActivityRepository;
class TaskRepository;

// Deletes an activity report. The report store is read-only: StateError.
class DeleteTaskActivityReport {
public:
    DeleteTaskActivityReport(std::shared_ptr<TaskActivityRepository> activities, std::shared_ptr<TaskRepository> tasks,
                             std::shared_ptr<ClockService> clock)
        : _activities(std::move(activities)), _tasks(std::move(tasks)), _clock(std::move(clock))
    {
    }

    // The StateError is kept in the returned task and thrown at the co_await, so a caller must
    // await it to notice.
    QCoro::Task<void> call(QString reportId);

private:
    std::shared_ptr<TaskActivityRepository> _activities;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
