/*
 * Builds tasks and their parts as values and derives reminder times, the active version and
 * overdue state from them. Each change goes through a patch: copyWith() copies the fields, lays
 * the patch over them and hands the result to the constructor. That constructor is the one place
 * where fields are normalised and checked, and a task's fields are const once it returns.
 */
#include "features/tasks/domain/entities/task.h"

#include "core/errors/core_error.h"
#include "core/extensions/text_helpers.h"
#include "core/shared/clock_service.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Keeps the first of each repeated tag in its original place. Short lists are compared pairwise in
// place, at most 28 comparisons for 8 tags; longer ones use a hash set.
QStringList withoutDuplicates(QStringList tags)
{
    const qsizetype count = tags.size();
    if (count < 2)
        return tags;
    if (count <= 8) {
        for (qsizetype i = 1; i < tags.size();) {
            bool seen = false;
            for (qsizetype j = 0; j < i && !seen; ++j)
                seen = tags.at(j) == tags.at(i);
            if (seen)
                tags.removeAt(i);
            else
                ++i;
        }
        return tags;
    }
    QSet<QString> seen;
    seen.reserve(count);
    // QSet has no order of its own, so this list carries the first-seen order.
    QStringList unique;
    unique.reserve(count);
    for (const QString &tag : std::as_const(tags)) {
        if (!seen.contains(tag)) {
            seen.insert(tag);
            unique.append(tag);
        }
    }
    return unique;
}

} // namespace

std::optional<DateTime> TaskReminder::resolve(const std::optional<DateTime> &scheduledAt) const
{
    if (!enabled || !scheduledAt)
        return std::nullopt;
    const DateTime local = scheduledAt->toLocal();
    // Seconds count too: 00:00:30 is a timed schedule. With offsetMinutes 15, a schedule of 14:30
    // gives 14:15.
    if (local.hour() != 0 || local.minute() != 0 || local.second() != 0)
        return local.subtract(std::chrono::minutes(offsetMinutes));
    // A day without a time uses its own date and the minute of day: 540 gives hour 9, minute 0.
    return DateTime::local(local.year(), local.month(), local.day(), minuteOfDay / 60, minuteOfDay % 60);
}

TaskBlock TaskBlock::copyWith(const Patch &patch) const
{
    TaskBlock copy = *this;
    if (patch.title)
        copy.title = *patch.title;
    if (patch.order)
        copy.order = *patch.order;
    if (patch.isCompleted)
        copy.isCompleted = *patch.isCompleted;
    // applyTo() gets the current value because this patch field has three outcomes: keep, replace
    // or clear.
    copy.estimatedDuration = patch.estimatedDuration.applyTo(estimatedDuration);
    return copy;
}

Task::Task(TaskFields fields)
{
    fields.tags = withoutDuplicates(std::move(fields.tags));
    // Qt's lists copy on write, so the caller's later changes never reach this task.
    if (isBlank(fields.title))
        throw ArgumentError(u"Title is required."_s, u"title"_s);
    if (fields.estimatedDuration && fields.estimatedDuration->count() <= 0)
        throw ArgumentError(u"Must be positive."_s, u"estimatedDuration"_s);
    if (fields.deferCount < 0 || fields.revision < 1)
        throw ArgumentError(u"Invalid task counters."_s);
    // Stored only after the checks pass, so a throwing constructor leaves no task behind.
    _f = std::make_shared<const TaskFields>(std::move(fields));
}

Task Task::copyWith(const TaskPatch &patch) const
{
    const TaskFields &f = *_f;
    // Starting from a full copy carries over the fields the patch cannot name, such as the id and
    // the versions.
    TaskFields next = f;
    if (patch.title)
        next.title = *patch.title;
    if (patch.description)
        next.description = *patch.description;
    if (patch.status)
        next.status = *patch.status;
    if (patch.priority)
        next.priority = *patch.priority;
    if (patch.energyRequirement)
        next.energyRequirement = *patch.energyRequirement;
    next.estimatedDuration = patch.estimatedDuration.applyTo(f.estimatedDuration);
    if (patch.actualDuration)
        next.actualDuration = *patch.actualDuration;
    next.scheduledAt = patch.scheduledAt.applyTo(f.scheduledAt);
    next.dueAt = patch.dueAt.applyTo(f.dueAt);
    if (patch.reminder)
        next.reminder = *patch.reminder;
    next.startedAt = patch.startedAt.applyTo(f.startedAt);
    next.completedAt = patch.completedAt.applyTo(f.completedAt);
    next.cancelledAt = patch.cancelledAt.applyTo(f.cancelledAt);
    if (patch.updatedAt)
        next.updatedAt = *patch.updatedAt;
    if (patch.deferCount)
        next.deferCount = *patch.deferCount;
    if (patch.kanbanOrder)
        next.kanbanOrder = *patch.kanbanOrder;
    if (patch.tags)
        next.tags = *patch.tags;
    if (patch.blocks)
        next.blocks = *patch.blocks;
    next.activeVersionId = patch.activeVersionId.applyTo(f.activeVersionId);
    next.goalId = patch.goalId.applyTo(f.goalId);
    next.milestoneId = patch.milestoneId.applyTo(f.milestoneId);
    // The revision is not raised here. Without one in the patch, a copy with a new title still
    // compares equal to the original, because equality looks only at id and revision.
    if (patch.revision)
        next.revision = *patch.revision;
    // May throw ArgumentError when the patched fields break a constructor rule; this task stays as
    // it was.
    return Task(std::move(next));
}

std::optional<TaskVersion> Task::activeVersion() const
{
    if (_f->versions.isEmpty())
        return std::nullopt;
    if (_f->activeVersionId) {
        // An id that matches no version falls through to the first one.
        for (const TaskVersion &version : _f->versions) {
            if (version.id == *_f->activeVersionId)
                return version;
        }
    }
    return _f->versions.constFirst();
}

bool Task::isOverdue(const ClockService &clock) const
{
    if (isClosed() || !_f->dueAt)
        return false;
    return _f->dueAt->isBefore(clock.now());
}

std::size_t qHash(const Task &task, std::size_t seed) noexcept
{
    // Hashes the same two fields that operator== compares, so equal tasks get equal hashes.
    return qHashMulti(seed, task.id(), task.revision());
}

} // namespace vevuvi
