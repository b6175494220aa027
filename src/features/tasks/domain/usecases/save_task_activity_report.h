/*
 * Declares the use case behind a request to log time spent on a task; its call ends in an
 * exception, and the values passed are not stored.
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
class UuidService;

// Saves an activity report of a task. The report store cannot write yet: StateError.
class SaveTaskActivityReport {
public:
    // Takes shared ownership of the services, which may be incomplete types here because only
    // pointers are moved.
    SaveTaskActivityReport(std::shared_ptr<TaskActivityRepository> activities, std::shared_ptr<TaskRepository> tasks,
                           std::shared_ptr<UuidService> uuids, std::shared_ptr<ClockService> clock)
        : _activities(std::move(activities)),
          _tasks(std::move(tasks)),
          _uuids(std::move(uuids)),
          _clock(std::move(clock))
    {
    }

    // The exception arrives when the returned task is awaited, which lets the bloc turn it into a
    // failure state.
    QCoro::Task<void> call(QString taskId, DateTime occurredAt, int durationMinutes, QString note);

private:
    std::shared_ptr<TaskActivityRepository> _activities;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<UuidService> _uuids;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
