/*
 * Builds the events for a task being created, completed and rescheduled. All three share the
 * source "tasks" and use the task id as aggregate id, so they differ by name and payload. Optional
 * times are left out of a payload when absent.
 */
#include "core/events/task_events.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

// The base reads taskId before _fields takes over the strings, because bases are initialised
// before members.
TaskCreatedEvent::TaskCreatedEvent(Fields fields)
    : DomainEvent(u"tasks"_s, fields.taskId, u"task"_s), _fields(std::move(fields))
{
}

QString TaskCreatedEvent::name() const
{
    return u"task.created"_s;
}

ValueMap TaskCreatedEvent::payload() const
{
    ValueMap map;
    map.insert(u"taskId"_s, _fields.taskId);
    map.insert(u"title"_s, _fields.title);
    map.insert(u"createdAt"_s, eventTimeText(_fields.createdAt));
    map.insert(u"priority"_s, _fields.priority);
    map.insert(u"energyRequirement"_s, _fields.energyRequirement);
    // A reader has to test for the key, since an unscheduled task yields no entry rather than a
    // null one.
    if (_fields.scheduledAt)
        map.insert(u"scheduledAt"_s, eventTimeText(*_fields.scheduledAt));
    if (_fields.dueAt)
        map.insert(u"dueAt"_s, eventTimeText(*_fields.dueAt));
    return map;
}

TaskCompletedEvent::TaskCompletedEvent(Fields fields)
    : DomainEvent(u"tasks"_s, fields.taskId, u"task"_s), _fields(std::move(fields))
{
}

QString TaskCompletedEvent::name() const
{
    return u"task.completed"_s;
}

ValueMap TaskCompletedEvent::payload() const
{
    ValueMap map;
    map.insert(u"taskId"_s, _fields.taskId);
    map.insert(u"completedAt"_s, eventTimeText(_fields.completedAt));
    // The payload drops the fraction of a second; the accessor still gives the full Duration.
    map.insert(u"actualDurationSeconds"_s, eventWholeSeconds(_fields.actualDuration));
    map.insert(u"deferCount"_s, _fields.deferCount);
    map.insert(u"wasMinimumVersion"_s, _fields.wasMinimumVersion);
    return map;
}

TaskRescheduledEvent::TaskRescheduledEvent(Fields fields)
    : DomainEvent(u"tasks"_s, fields.taskId, u"task"_s), _fields(std::move(fields))
{
}

QString TaskRescheduledEvent::name() const
{
    return u"task.rescheduled"_s;
}

ValueMap TaskRescheduledEvent::payload() const
{
    ValueMap map;
    map.insert(u"taskId"_s, _fields.taskId);
    // Absent when the task had no time before, which tells a first scheduling from a move.
    if (_fields.previousScheduledAt)
        map.insert(u"previousScheduledAt"_s, eventTimeText(*_fields.previousScheduledAt));
    // Inserted without a check because a rescheduling always has a target time.
    map.insert(u"newScheduledAt"_s, eventTimeText(_fields.newScheduledAt));
    map.insert(u"deferCount"_s, _fields.deferCount);
    map.insert(u"reason"_s, _fields.reason);
    return map;
}

} // namespace vevuvi
