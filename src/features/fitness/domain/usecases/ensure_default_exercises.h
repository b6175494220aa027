#pragma once

#include "core/shared/single_flight.h"
#include "features/fitness/domain/entities/default_exercise_catalog.h"
#include "features/fitness/domain/fitness_repository.h"

#include <QCoroTask>
#include <QString>

#include <map>
#include <memory>

namespace vevuvi {

class ClockService;
class UuidService;

// Adds the built-in exercises the user's library lacks (by trimmed, lower-cased name; custom
// ones do not count, archived ones do), in catalog order, one write after another. One run per
// user at a time: a call while one runs joins it. The first failure ends the run and reaches
// its callers; what was written stays, and the next call adds only what is still missing.
class EnsureDefaultExercises {
public:
    EnsureDefaultExercises(std::shared_ptr<FitnessRepository> repository,
                           std::shared_ptr<const DefaultExerciseCatalog> catalog, std::shared_ptr<UuidService> uuids,
                           std::shared_ptr<ClockService> clock);

    QCoro::Task<void> call(QString userId);

private:
    QCoro::Task<void> addMissing(QString userId) const;

    std::shared_ptr<FitnessRepository> _repository;
    std::shared_ptr<const DefaultExerciseCatalog> _catalog;
    std::shared_ptr<UuidService> _uuids;
    std::shared_ptr<ClockService> _clock;
    std::map<QString, std::unique_ptr<SingleFlight<>>> _runs;
};

} // namespace vevuvi
