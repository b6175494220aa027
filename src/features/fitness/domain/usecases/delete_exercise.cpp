#include "features/fitness/domain/usecases/delete_exercise.h"

#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

DeleteExercise::DeleteExercise(std::shared_ptr<FitnessRepository> repository, std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)), _clock(std::move(clock))
{
    requireNonNull(_repository, u"repository"_s);
    requireNonNull(_clock, u"clock"_s);
}

QCoro::Task<void> DeleteExercise::call(QString userId, QString exerciseId) const
{
    const std::shared_ptr<FitnessRepository> repository = _repository;
    const QList<Exercise> library = co_await repository->getExercises(userId, true);
    for (Exercise exercise : library) {
        if (exercise.id != exerciseId || exercise.archivedAt)
            continue;
        const DateTime now = _clock->now();
        exercise.archivedAt = now;
        exercise.updatedAt = now;
        co_await repository->saveExercise(std::move(exercise));
        co_return;
    }
}

} // namespace vevuvi
