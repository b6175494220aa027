/*
 * Runs the calendar use cases as coroutines over the repositories. Three of them forward to one
 * repository call; the export reads a task, builds an event from it and saves that.
 */
#include "features/calendar/domain/usecases/disconnect_external_calendar.h"
#include "features/calendar/domain/usecases/export_task_to_calendar.h"
#include "features/calendar/domain/usecases/get_calendar_events.h"
#include "features/calendar/domain/usecases/sync_external_calendar.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

QCoro::Task<QList<CalendarEvent>> GetCalendarEvents::call(DateTime from, DateTime to)
{
    // The copy lives in the coroutine frame, so the repository outlasts the await even if this use
    // case is destroyed meanwhile. The other calls here do the same.
    const std::shared_ptr<CalendarRepository> repository = _repository;
    co_return co_await repository->getEvents(from, to);
}

QCoro::Task<CalendarSyncResult> SyncExternalCalendar::call(QString accountId)
{
    const std::shared_ptr<CalendarRepository> repository = _repository;
    co_return co_await repository->syncExternalAccount(std::move(accountId));
}

QCoro::Task<void> DisconnectExternalCalendar::call(QString accountId)
{
    const std::shared_ptr<CalendarRepository> repository = _repository;
    co_await repository->removeAccount(std::move(accountId));
}

QCoro::Task<CalendarEvent> ExportTaskToCalendar::call(QString taskId)
{
    const std::shared_ptr<TaskRepository> tasks = _tasks;
    const std::shared_ptr<CalendarRepository> calendar = _calendar;
    const std::shared_ptr<UuidService> uuid = _uuid;
    const std::shared_ptr<ClockService> clock = _clock;
    const std::optional<Task> task = co_await tasks->getTaskById(taskId);
    if (!task)
        throw NotFoundException(u"کار پیدا نشد."_s);
    if (!task->scheduledAt())
        throw ValidationException(u"برای افزودن به تقویم، زمان کار را مشخص کن."_s);
    const DateTime start = task->scheduledAt()->toLocal();
    // A zero or negative estimate also falls back to one hour, because the event's constructor
    // rejects an end that is not after the start. A task at 09:00 with an estimate of 0 ends at
    // 10:00.
    const Duration length = task->estimatedDuration() && *task->estimatedDuration() > Duration(0)
                                ? *task->estimatedDuration()
                                : Duration(1h);
    // Read once, so createdAt and updatedAt are equal on a new event.
    const DateTime now = clock->utcNow();
    // The event gets a generated id of its own; taskId is the link back to the task. A blank task
    // title makes this constructor throw before anything is saved.
    CalendarEvent event(CalendarEventFields{
        .id = uuid->generateSortable(),
        .title = task->title(),
        .description = task->description(),
        .start = start,
        .end = start.add(length),
        .source = CalendarEventSource::task,
        .taskId = task->id(),
        .createdAt = now,
        .updatedAt = now,
    });
    co_return co_await calendar->saveEvent(std::move(event));
}

} // namespace vevuvi
