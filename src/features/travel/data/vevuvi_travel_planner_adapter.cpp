/*
 * Keeps a task and a calendar event in step with an itinerary item. A sync handles the task first
 * and the event second, because the event carries the task's id, and returns the ids of both for
 * the caller to store on the item. Each side is created, updated or deleted according to the
 * item's flag and its stored link. If a step throws, what this sync created is removed again and
 * the first error goes on to the caller.
 */
#include "features/travel/data/vevuvi_travel_planner_adapter.h"

#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/calendar/domain/entities/calendar_event.h"
#include "features/calendar/domain/repositories/calendar_repository.h"
#include "features/tasks/domain/entities/task.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/domain/usecases/create_task.h"
#include "features/tasks/domain/usecases/create_task_input.h"

#include <QStringList>

#include <chrono>
#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Shared by safeDuration() and calendarEnd(), so that a task's length and its event's end agree
// for an item without a positive length.
constexpr Duration halfHour = std::chrono::minutes(30);

// Treats a blank id as no link, so deleteLinks() does not send one to a repository. The id itself
// is returned untrimmed.
std::optional<QString> present(const std::optional<QString> &id)
{
    if (!id || id->trimmed().isEmpty())
        return std::nullopt;
    return id;
}

} // namespace

VevuviTravelPlannerAdapter::VevuviTravelPlannerAdapter(std::shared_ptr<CreateTask> createTask,
                                                       std::shared_ptr<TaskRepository> tasks,
                                                       std::shared_ptr<CalendarRepository> calendar,
                                                       std::shared_ptr<UuidService> uuids,
                                                       std::shared_ptr<ClockService> clock)
    : _createTask(std::move(createTask)),
      _tasks(std::move(tasks)),
      _calendar(std::move(calendar)),
      _uuids(std::move(uuids)),
      _clock(std::move(clock))
{
}

// The trip's title line is there in any case; destination, location and description add a line
// only when not blank. A trip with a destination and an item with neither of the others gives two
// lines.
QString VevuviTravelPlannerAdapter::taskDescription(const Trip &trip, const TravelItineraryItem &item)
{
    QStringList lines{u"سفر: "_s + trip.title};
    if (const QString destination = trip.destination.trimmed(); !destination.isEmpty())
        lines << u"مقصد: "_s + destination;
    if (const QString location = item.location.trimmed(); !location.isEmpty())
        lines << u"مکان: "_s + location;
    if (const QString description = item.description.trimmed(); !description.isEmpty())
        lines << description;
    return lines.join(u'\n');
}

// Leaves the location out, since sync() puts it in the event's own field.
QString VevuviTravelPlannerAdapter::calendarDescription(const Trip &trip, const TravelItineraryItem &item)
{
    QString text = u"برنامه سفر «"_s + trip.title + u"»"_s;
    if (const QString description = item.description.trimmed(); !description.isEmpty())
        text += u'\n' + description;
    return text;
}

Duration VevuviTravelPlannerAdapter::safeDuration(const TravelItineraryItem &item)
{
    const Duration length = item.endAt.difference(item.startAt);
    // An item from 14:00 to 13:00 has a length of minus one hour and so gets 30 minutes.
    return length > Duration::zero() ? length : halfHour;
}

DateTime VevuviTravelPlannerAdapter::calendarEnd(const TravelItineraryItem &item)
{
    // The same item gets an event ending at 14:30, so an event does not end at or before its
    // start.
    return item.endAt.isAfter(item.startAt) ? item.endAt : item.startAt.add(halfHour);
}

QCoro::Task<TravelPlannerLink> VevuviTravelPlannerAdapter::syncLinks(TravelItineraryItem item, Trip trip)
{
    // Filled by sync() as soon as something is created. A return value would be lost when sync()
    // throws, and these are not.
    std::optional<QString> createdTask;
    std::optional<QString> createdEvent;
    std::exception_ptr failure;
    try {
        // Awaited here rather than handed back as a task, so that the two locals outlive the
        // references to them and an exception lands in the catch below.
        co_return co_await sync(std::move(item), std::move(trip), createdTask, createdEvent);
    } catch (...) {
        // C++ forbids co_await inside a handler, so the error is stored and the clean-up runs
        // after it.
        failure = std::current_exception();
    }
    // Only what this call made is removed; earlier mirrors and changes to them stay.
    if (createdEvent) {
        // A failing clean-up is swallowed so that it neither hides the first error nor stops the
        // task's removal.
        try {
            co_await _calendar->deleteEvent(*createdEvent);
        } catch (...) {
        }
    }
    if (createdTask) {
        try {
            co_await _tasks->deleteTask(*createdTask);
        } catch (...) {
        }
    }
    std::rethrow_exception(failure);
}

QCoro::Task<TravelPlannerLink> VevuviTravelPlannerAdapter::sync(TravelItineraryItem item, Trip trip,
                                                                std::optional<QString> &createdTask,
                                                                std::optional<QString> &createdEvent)
{
    TravelPlannerLink link;
    if (item.addToPlanner) {
        std::optional<Task> existing;
        if (item.linkedTaskId)
            existing = co_await _tasks->getTaskById(*item.linkedTaskId);
        // Reached both without a link and with a link whose task is gone; either way a new task is
        // made and its id replaces the old link.
        if (!existing) {
            CreateTaskInput input;
            input.title = item.title;
            input.description = taskDescription(trip, item);
            input.priority = TaskPriority::medium;
            input.energyRequirement = TaskEnergyRequirement::routine;
            input.estimatedDuration = safeDuration(item);
            input.scheduledAt = item.startAt;
            input.dueAt = item.endAt;
            input.reminder = TaskReminder{false, 0, 540};
            // The second tag ties the task to its trip: trip id t1 gives travel:t1.
            input.tags = {u"travel"_s, u"travel:"_s + trip.id};
            const Task created = co_await _createTask->call(std::move(input));
            // Recorded before the completion step, so that a failure there still gets the new task
            // removed.
            createdTask = created.id();
            if (item.isCompleted) {
                const DateTime at = _clock->utcNow();
                TaskPatch done;
                done.status = TaskStatus::completed;
                done.completedAt = at;
                done.updatedAt = at;
                done.revision = created.revision() + 1;
                co_await _tasks->updateTask(created.copyWith(done));
            }
            link.taskId = created.id();
        } else {
            const DateTime at = _clock->utcNow();
            TaskPatch patch;
            patch.title = item.title;
            patch.description = taskDescription(trip, item);
            patch.scheduledAt = item.startAt;
            patch.dueAt = item.endAt;
            patch.estimatedDuration = safeDuration(item);
            if (item.isCompleted) {
                patch.status = TaskStatus::completed;
                // A task that was already completed keeps its first completion time; later syncs
                // do not move it.
                patch.completedAt = existing->completedAt().value_or(at);
            } else {
                // Only a completed task is put back to planned when its item is open again;
                // another status is kept.
                patch.status = existing->status() == TaskStatus::completed ? TaskStatus::planned : existing->status();
                patch.completedAt = std::nullopt;
            }
            patch.updatedAt = at;
            patch.revision = existing->revision() + 1;
            co_await _tasks->updateTask(existing->copyWith(patch));
            link.taskId = item.linkedTaskId;
        }
    } else if (item.linkedTaskId) {
        // The item has left the planner, so its mirror goes and link.taskId stays empty.
        co_await _tasks->deleteTask(*item.linkedTaskId);
    }

    if (item.addToCalendar) {
        std::optional<CalendarEvent> existing;
        if (item.linkedCalendarEventId)
            existing = co_await _calendar->getEvent(*item.linkedCalendarEventId);
        const DateTime at = _clock->utcNow();
        CalendarEventFields fields;
        // An event that is still there keeps its id and is overwritten; a missing one gets a fresh
        // id, even if the item had a link.
        fields.id = existing ? existing->id() : _uuids->generateSortable();
        fields.title = item.title;
        fields.description = calendarDescription(trip, item);
        fields.start = item.startAt;
        fields.end = calendarEnd(item);
        const QString location = item.location.trimmed();
        fields.location = location.isEmpty() ? std::nullopt : std::optional(location);
        // Without a task in this sync the event counts as local and carries no task id.
        fields.source = link.taskId ? CalendarEventSource::task : CalendarEventSource::local;
        fields.taskId = link.taskId;
        fields.createdAt = existing ? existing->createdAt() : at;
        fields.updatedAt = at;
        // An event at revision 4 is saved as 5, and a new one starts at 1.
        fields.revision = existing ? existing->revision() + 1 : 1;
        const CalendarEvent saved = co_await _calendar->saveEvent(CalendarEvent(std::move(fields)));
        // An updated event is not recorded, because a rollback must not delete a mirror that
        // existed before.
        if (!existing)
            createdEvent = saved.id();
        link.calendarEventId = saved.id();
    } else if (item.linkedCalendarEventId) {
        co_await _calendar->deleteEvent(*item.linkedCalendarEventId);
    }
    co_return link;
}

// Goes by the stored links alone, whatever the item's planner and calendar flags say.
QCoro::Task<void> VevuviTravelPlannerAdapter::deleteLinks(TravelItineraryItem item)
{
    if (const std::optional<QString> event = present(item.linkedCalendarEventId))
        co_await _calendar->deleteEvent(*event);
    if (const std::optional<QString> task = present(item.linkedTaskId))
        co_await _tasks->deleteTask(*task);
}

} // namespace vevuvi
