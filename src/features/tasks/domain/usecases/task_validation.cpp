/*
 * Prepares tasks for the validator and turns its verdict into an exception. CreateTask and
 * UpdateTask build their input through the two overloads, so new and changed tasks meet the same
 * rules, and pass the result to throwIfInvalid. The id helper gives callers one form of an
 * optional id to compare.
 */
#include "features/tasks/domain/usecases/task_validation.h"

#include "core/errors/app_exception.h"
#include "features/tasks/domain/entities/task.h"
#include "features/tasks/domain/usecases/create_task_input.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Needs both values: 09:00 with 45 minutes gives 09:45, while a start without an estimate has no
// end.
std::optional<DateTime> scheduledEnd(const std::optional<DateTime> &start, const std::optional<Duration> &estimate)
{
    if (start && estimate)
        return start->add(*estimate);
    return std::nullopt;
}

} // namespace

TaskValidationInput taskValidationInput(const CreateTaskInput &input)
{
    return TaskValidationInput{
        .title = input.title,
        .description = input.description,
        .dueAt = input.dueAt,
        .scheduledStart = input.scheduledAt,
        .scheduledEnd = scheduledEnd(input.scheduledAt, input.estimatedDuration),
        .estimatedDuration = input.estimatedDuration,
        .deferCount = 0,
        .energyLevel = taskEnergyLevel(input.energyRequirement),
        .subtaskCount = 0,
    };
}

// Differs from the overload for new tasks in using the stored deferral count and counting blocks
// as subtasks.
TaskValidationInput taskValidationInput(const Task &task)
{
    return TaskValidationInput{
        .title = task.title(),
        .description = task.description(),
        .dueAt = task.dueAt(),
        .scheduledStart = task.scheduledAt(),
        .scheduledEnd = scheduledEnd(task.scheduledAt(), task.estimatedDuration()),
        .estimatedDuration = task.estimatedDuration(),
        .deferCount = task.deferCount(),
        .energyLevel = taskEnergyLevel(task.energyRequirement()),
        .subtaskCount = int(task.blocks().size()),
    };
}

void throwIfInvalid(const ValidationResult &result)
{
    if (result.isValid())
        return;
    // constFirst() needs a non-empty list, so an invalid result must carry at least one issue.
    throw ValidationException(result.issues().constFirst().message, u"validation_error"_s, result.fieldErrors());
}

// " g1 " and "g1" come out equal, and "  " equals a missing id, so results can be compared with
// ==.
std::optional<QString> normalizedId(const std::optional<QString> &id)
{
    if (!id)
        return std::nullopt;
    QString trimmed = id->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace vevuvi
