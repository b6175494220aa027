#include "features/fitness/domain/usecases/ensure_default_exercises.h"

#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace vevuvi {

EnsureDefaultExercises::EnsureDefaultExercises(std::shared_ptr<FitnessRepository> repository,
                                               std::shared_ptr<const DefaultExerciseCatalog> catalog,
                                               std::shared_ptr<UuidService> uuids, std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)),
      _catalog(std::move(catalog)),
      _uuids(std::move(uuids)),
      _clock(std::move(clock))
{
    requireNonNull(_repository, u"repository"_s);
    requireNonNull(_catalog, u"catalog"_s);
    requireNonNull(_uuids, u"uuids"_s);
    requireNonNull(_clock, u"clock"_s);
}

QCoro::Task<void> EnsureDefaultExercises::call(QString userId)
{
    std::unique_ptr<SingleFlight<>> &run = _runs[userId];
    if (!run)
        run = std::make_unique<SingleFlight<>>();
    return run->run([this, userId] { return addMissing(userId); });
}

QCoro::Task<void> EnsureDefaultExercises::addMissing(QString userId) const
{
    const std::shared_ptr<FitnessRepository> repository = _repository;
    const std::shared_ptr<const DefaultExerciseCatalog> catalog = _catalog;
    const QList<Exercise> library = co_await repository->getExercises(userId, true);
    QSet<QString> present;
    for (const Exercise &exercise : library) {
        if (!exercise.isCustom)
            present.insert(exercise.name.trimmed().toLower());
    }
    const DateTime now = _clock->now();
    for (const DefaultExerciseSpec &spec : catalog->exercises()) {
        if (present.contains(spec.name.trimmed().toLower()))
            continue;
        Exercise exercise{.id = _uuids->generateSortable(),
                          .userId = userId,
                          .name = spec.name,
                          .measurementType = spec.measurementType,
                          .category = spec.category,
                          .primaryMuscleGroup = spec.primaryMuscleGroup,
                          .equipment = spec.equipment,
                          .customEquipmentLabel = spec.equipment == ExerciseEquipment::other
                                                      ? std::optional<QString>(u"سایر"_s)
                                                      : std::nullopt,
                          .isCustom = false,
                          .createdAt = now,
                          .updatedAt = now};
        co_await repository->saveExercise(std::move(exercise));
    }
}

} // namespace vevuvi
