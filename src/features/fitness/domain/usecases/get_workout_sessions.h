#pragma once

#include "features/fitness/domain/fitness_repository.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace vevuvi {

// The user's workouts started within the bounds (either may be open), newest first.
class GetWorkoutSessions {
public:
    explicit GetWorkoutSessions(std::shared_ptr<FitnessRepository> repository) : _repository(std::move(repository)) {}

    QCoro::Task<QList<WorkoutSession>> call(QString userId, std::optional<DateTime> from = std::nullopt,
                                            std::optional<DateTime> to = std::nullopt) const
    {
        return _repository->getWorkoutSessions(std::move(userId), std::move(from), std::move(to));
    }

private:
    std::shared_ptr<FitnessRepository> _repository;
};

} // namespace vevuvi
