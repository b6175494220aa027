#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/clearable.h"
#include "features/tasks/domain/entities/task_enums.h"
#include "features/tasks/domain/entities/task_values.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;

// Everything a task is made of, for its constructor. `tags` may repeat; the task keeps
// each once, in first-seen order.
struct TaskFields {
    QString id;
    QString title;
    QString description;
    TaskStatus status = TaskStatus::inbox;
    TaskPriority priority = TaskPriority::medium;
    TaskEnergyRequirement energyRequirement = TaskEnergyRequirement::routine;
    std::optional<Duration> estimatedDuration;
    Duration actualDuration{0};
    std::optional<DateTime> scheduledAt;
    std::optional<DateTime> dueAt;
    TaskReminder reminder;
    std::optional<DateTime> startedAt;
    std::optional<DateTime> completedAt;
    std::optional<DateTime> cancelledAt;
    DateTime createdAt;
    DateTime updatedAt;
    int deferCount = 0;
    double kanbanOrder = 0.0;
    QStringList tags;
    QList<TaskVersion> versions;
    std::optional<QString> activeVersionId;
    QList<TaskBlock> blocks;
    std::optional<QString> goalId;
    std::optional<QString> milestoneId;
    std::optional<QString> noteId;
    int revision = 1;
};

// What a copy changes. The Clearable fields are kept when not named, replaced by a value
// and cleared by std::nullopt; the others are replaced when given. Id, creation time,
// versions and note never change.
struct TaskPatch {
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<TaskStatus> status;
    std::optional<TaskPriority> priority;
    std::optional<TaskEnergyRequirement> energyRequirement;
    Clearable<Duration> estimatedDuration;
    std::optional<Duration> actualDuration;
    Clearable<DateTime> scheduledAt;
    Clearable<DateTime> dueAt;
    std::optional<TaskReminder> reminder;
    Clearable<DateTime> startedAt;
    Clearable<DateTime> completedAt;
    Clearable<DateTime> cancelledAt;
    std::optional<DateTime> updatedAt;
    std::optional<int> deferCount;
    std::optional<double> kanbanOrder;
    std::optional<QStringList> tags;
    std::optional<QList<TaskBlock>> blocks;
    Clearable<QString> activeVersionId;
    Clearable<QString> goalId;
    Clearable<QString> milestoneId;
    std::optional<int> revision;
};

// A task: an immutable value, copied with changes; its copies share one set of fields. Two
// tasks are equal when they have the same id and revision.
class Task {
public:
    // Throws ArgumentError: a blank title ("Title is required."), an estimate of zero or
    // less ("Must be positive."), a negative defer count or a revision below 1
    // ("Invalid task counters."), checked in that order.
    explicit Task(TaskFields fields);
    // Copies share the fields. A move copies too, so a task moved from still reads as before.
    Task(const Task &) = default;
    Task &operator=(const Task &) = default;

    const QString &id() const noexcept { return _f->id; }
    const QString &title() const noexcept { return _f->title; }
    const QString &description() const noexcept { return _f->description; }
    TaskStatus status() const noexcept { return _f->status; }
    TaskPriority priority() const noexcept { return _f->priority; }
    TaskEnergyRequirement energyRequirement() const noexcept { return _f->energyRequirement; }
    const std::optional<Duration> &estimatedDuration() const noexcept { return _f->estimatedDuration; }
    Duration actualDuration() const noexcept { return _f->actualDuration; }
    const std::optional<DateTime> &scheduledAt() const noexcept { return _f->scheduledAt; }
    const std::optional<DateTime> &dueAt() const noexcept { return _f->dueAt; }
    const TaskReminder &reminder() const noexcept { return _f->reminder; }
    const std::optional<DateTime> &startedAt() const noexcept { return _f->startedAt; }
    const std::optional<DateTime> &completedAt() const noexcept { return _f->completedAt; }
    const std::optional<DateTime> &cancelledAt() const noexcept { return _f->cancelledAt; }
    const DateTime &createdAt() const noexcept { return _f->createdAt; }
    const DateTime &updatedAt() const noexcept { return _f->updatedAt; }
    int deferCount() const noexcept { return _f->deferCount; }
    double kanbanOrder() const noexcept { return _f->kanbanOrder; }
    // Insertion-ordered, without duplicates.
    const QStringList &tags() const noexcept { return _f->tags; }
    const QList<TaskVersion> &versions() const noexcept { return _f->versions; }
    const std::optional<QString> &activeVersionId() const noexcept { return _f->activeVersionId; }
    const QList<TaskBlock> &blocks() const noexcept { return _f->blocks; }
    const std::optional<QString> &goalId() const noexcept { return _f->goalId; }
    const std::optional<QString> &milestoneId() const noexcept { return _f->milestoneId; }
    const std::optional<QString> &noteId() const noexcept { return _f->noteId; }
    int revision() const noexcept { return _f->revision; }

    // A new task built by the constructor, so the checks run again.
    Task copyWith(const TaskPatch &patch) const;

    // None without versions; else the version named by activeVersionId, or the first.
    std::optional<TaskVersion> activeVersion() const;
    // Open, with a due time before the clock's local now.
    bool isOverdue(const ClockService &clock) const;
    bool isClosed() const noexcept { return isClosedTaskStatus(_f->status); }

    // The fields, for building a changed task.
    const TaskFields &fields() const noexcept { return *_f; }

    bool operator==(const Task &other) const noexcept
    {
        return _f->revision == other._f->revision && _f->id == other._f->id;
    }

private:
    std::shared_ptr<const TaskFields> _f;
};

std::size_t qHash(const Task &task, std::size_t seed = 0) noexcept;

} // namespace vevuvi
