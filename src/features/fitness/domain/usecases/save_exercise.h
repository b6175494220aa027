#pragma once

#include "features/fitness/domain/fitness_repository.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace vevuvi {

// Checks and stores an exercise under its id; nothing is announced.
class SaveExercise {
public:
    explicit SaveExercise(std::shared_ptr<FitnessRepository> repository) : _repository(std::move(repository)) {}

    QCoro::Task<void> call(Exercise exercise) const { return _repository->saveExercise(std::move(exercise)); }

private:
    std::shared_ptr<FitnessRepository> _repository;
};

} // namespace vevuvi
