/*
 * Declares the events of a task's life: creation, completion and rescheduling. Each is filled
 * through its own Fields struct, stored whole, and read back through typed accessors or as a
 * ValueMap from payload(). No method changes the fields after construction, so handlers that share
 * one event see the same values.
 */
#pragma once

#include "core/events/domain_event.h"

#include <QString>

#include <optional>

namespace vevuvi {

// A task was created. Source "tasks", aggregate "task".
class TaskCreatedEvent final : public DomainEvent {
public:
    // Members are set by name or by position, so their order matters to both forms of brace
    // initialisation.
    struct Fields {
        QString taskId;
        QString title;
        DateTime createdAt;
        // Names of the task's priority and energy requirement.
        QString priority;
        // Plain text rather than an enum, so this event accepts whatever name it is given without
        // checking it.
        QString energyRequirement;
        // Independent of dueAt: either, both or neither may be set.
        std::optional<DateTime> scheduledAt;
        std::optional<DateTime> dueAt;
    };

    // Gives the class name that registrations record, whereas name() gives the dotted event name.
    static QString eventTypeName() { return QStringLiteral("TaskCreatedEvent"); }

    explicit TaskCreatedEvent(Fields fields);

    const QString &taskId() const noexcept { return _fields.taskId; }
    const QString &title() const noexcept { return _fields.title; }
    const DateTime &createdAt() const noexcept { return _fields.createdAt; }
    const QString &priority() const noexcept { return _fields.priority; }
    const QString &energyRequirement() const noexcept { return _fields.energyRequirement; }
    // Test the optional before dereferencing it, as an unscheduled task has no value here.
    const std::optional<DateTime> &scheduledAt() const noexcept { return _fields.scheduledAt; }
    const std::optional<DateTime> &dueAt() const noexcept { return _fields.dueAt; }

    // "task.created".
    QString name() const override;
    // "taskId", "title", "createdAt", "priority", "energyRequirement", then "scheduledAt"
    // and "dueAt" when present.
    ValueMap payload() const override;
    QString typeName() const override { return eventTypeName(); }

private:
    Fields _fields;
};

// A task was completed.
class TaskCompletedEvent final : public DomainEvent {
public:
    // The count and the flag have no default values, so set them explicitly or create the struct
    // with braces.
    struct Fields {
        QString taskId;
        DateTime completedAt;
        Duration actualDuration;
        int deferCount;
        bool wasMinimumVersion;
    };

    static QString eventTypeName() { return QStringLiteral("TaskCompletedEvent"); }

    explicit TaskCompletedEvent(Fields fields);

    const QString &taskId() const noexcept { return _fields.taskId; }
    const DateTime &completedAt() const noexcept { return _fields.completedAt; }
    // Returned by value with its full precision, unlike the whole seconds in the payload.
    Duration actualDuration() const noexcept { return _fields.actualDuration; }
    int deferCount() const noexcept { return _fields.deferCount; }
    bool wasMinimumVersion() const noexcept { return _fields.wasMinimumVersion; }

    // "task.completed".
    QString name() const override;
    // "taskId", "completedAt", "actualDurationSeconds" (whole seconds), "deferCount",
    // "wasMinimumVersion".
    ValueMap payload() const override;
    QString typeName() const override { return eventTypeName(); }

private:
    Fields _fields;
};

// A task's scheduled time changed.
class TaskRescheduledEvent final : public DomainEvent {
public:
    // Holds both ends of the move, so a handler can compare them without looking up the task's
    // earlier state.
    struct Fields {
        QString taskId;
        // Empty when the task had no scheduled time before this change.
        std::optional<DateTime> previousScheduledAt;
        // Not optional, so removing a task's time cannot be expressed with this event.
        DateTime newScheduledAt;
        // The count as it stands in this event; the earlier count is not carried, so reason must
        // be decided by whoever fills the struct.
        int deferCount;
        // "deferred" when the defer count grew, else "rescheduled".
        QString reason;
    };

    static QString eventTypeName() { return QStringLiteral("TaskRescheduledEvent"); }

    explicit TaskRescheduledEvent(Fields fields);

    const QString &taskId() const noexcept { return _fields.taskId; }
    const std::optional<DateTime> &previousScheduledAt() const noexcept { return _fields.previousScheduledAt; }
    const DateTime &newScheduledAt() const noexcept { return _fields.newScheduledAt; }
    int deferCount() const noexcept { return _fields.deferCount; }
    const QString &reason() const noexcept { return _fields.reason; }

    // "task.rescheduled".
    QString name() const override;
    // "taskId", "previousScheduledAt" when present, "newScheduledAt", "deferCount", "reason".
    ValueMap payload() const override;
    QString typeName() const override { return eventTypeName(); }

private:
    Fields _fields;
};

} // namespace vevuvi
