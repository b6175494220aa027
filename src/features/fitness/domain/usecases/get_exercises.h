#pragma once

#include "features/fitness/domain/fitness_repository.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace vevuvi {

// The user's library without archived exercises, by name ignoring case.
class GetExercises {
public:
    explicit GetExercises(std::shared_ptr<FitnessRepository> repository) : _repository(std::move(repository)) {}

    QCoro::Task<QList<Exercise>> call(QString userId) const
    {
        return _repository->getExercises(std::move(userId), false);
    }

private:
    std::shared_ptr<FitnessRepository> _repository;
};

} // namespace vevuvi
