#pragma once

#include "features/fitness/domain/fitness_repository.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace vevuvi {

// Normalises and stores a workout and announces it.
class SaveWorkoutSession {
public:
    explicit SaveWorkoutSession(std::shared_ptr<FitnessRepository> repository) : _repository(std::move(repository)) {}

    QCoro::Task<void> call(WorkoutSession session) const { return _repository->saveWorkoutSession(std::move(session)); }

private:
    std::shared_ptr<FitnessRepository> _repository;
};

} // namespace vevuvi
