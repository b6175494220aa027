/*
 * Turns raw user input into a stored task. The ids are normalized and the input is validated
 * first, so a refused input reaches neither the id generator nor the repository. The tidied fields
 * then go to the repository in a single write, and the caller gets what the repository returns.
 */
#include "features/tasks/domain/usecases/create_task.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/validators/task_validator.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/domain/usecases/task_validation.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

CreateTask::CreateTask(std::shared_ptr<TaskRepository> repository, std::shared_ptr<UuidService> uuids,
                       std::shared_ptr<ClockService> clock, std::shared_ptr<TaskValidator> validator)
    : _repository(std::move(repository)),
      _uuids(std::move(uuids)),
      _clock(std::move(clock)),
      _validator(std::move(validator))
{
}

QCoro::Task<Task> CreateTask::call(CreateTaskInput input)
{
    // Only the repository is copied: the other services are used before the first suspension,
    // while the caller still holds this object.
    const std::shared_ptr<TaskRepository> repository = _repository;
    const std::optional<QString> goalId = normalizedId(input.goalId);
    const std::optional<QString> milestoneId = normalizedId(input.milestoneId);
    // Checked on normalized ids, so a goal id of spaces counts as no goal and the milestone is
    // refused.
    if (milestoneId && !goalId)
        throw ValidationException(u"برای انتخاب مرحله، ابتدا هدف را مشخص کن."_s);
    throwIfInvalid(_validator->validate(taskValidationInput(input)));

    const DateTime now = _clock->utcNow();
    QStringList tags;
    tags.reserve(input.tags.size());
    // Blank tags are dropped and duplicates stay: " home ", "  ", "home" becomes "home", "home".
    for (const QString &tag : std::as_const(input.tags)) {
        QString trimmed = tag.trimmed();
        if (!trimmed.isEmpty())
            tags.append(std::move(trimmed));
    }
    // The board key is the creation time in microseconds. Present values, near 1.7e15, lie below
    // 2^53 (about 9.0e15), so the double holds them exactly and a later instant gives a larger
    // key.
    TaskFields fields{
        .id = _uuids->generateSortable(),
        .title = TaskValidator::normalizeTitle(input.title),
        .description = input.description.trimmed(),
        .status = input.scheduledAt ? TaskStatus::planned : TaskStatus::inbox,
        .priority = input.priority,
        .energyRequirement = input.energyRequirement,
        .estimatedDuration = input.estimatedDuration,
        .scheduledAt = input.scheduledAt,
        .dueAt = input.dueAt,
        .reminder = input.reminder,
        .createdAt = now,
        .updatedAt = now,
        .kanbanOrder = double(now.microsecondsSinceEpoch()),
        .tags = std::move(tags),
        .goalId = goalId,
        .milestoneId = milestoneId,
    };
    Task task(std::move(fields));
    co_return co_await repository->createTask(std::move(task));
}

} // namespace vevuvi
