#pragma once

#include "features/fitness/domain/fitness_repository.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class ClockService;

// Archives the user's exercise of that id (routines and workouts keep their snapshots of it);
// nothing for another's or none.
class DeleteExercise {
public:
    DeleteExercise(std::shared_ptr<FitnessRepository> repository, std::shared_ptr<ClockService> clock);

    QCoro::Task<void> call(QString userId, QString exerciseId) const;

private:
    std::shared_ptr<FitnessRepository> _repository;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
