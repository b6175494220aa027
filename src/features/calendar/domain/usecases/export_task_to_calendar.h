#pragma once

#include "features/calendar/domain/entities/calendar_event.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class CalendarRepository;
class ClockService;
class TaskRepository;
class UuidService;

// Puts a scheduled task on the calendar as an event of source task: the task's title and
// description, from its scheduled time for its estimated duration (an hour without one).
class ExportTaskToCalendar {
public:
    ExportTaskToCalendar(std::shared_ptr<TaskRepository> tasks, std::shared_ptr<CalendarRepository> calendar,
                         std::shared_ptr<UuidService> uuid, std::shared_ptr<ClockService> clock)
        : _tasks(std::move(tasks)), _calendar(std::move(calendar)), _uuid(std::move(uuid)), _clock(std::move(clock))
    {
    }
    virtual ~ExportTaskToCalendar() = default;

    // NotFoundException "کار پیدا نشد." for an unknown task; ValidationException "برای
    // افزودن به تقویم، زمان کار را مشخص کن." for a task without a scheduled time.
    virtual QCoro::Task<CalendarEvent> call(QString taskId);

private:
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<CalendarRepository> _calendar;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
