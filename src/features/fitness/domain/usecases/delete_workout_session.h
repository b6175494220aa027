#pragma once

#include "features/fitness/domain/fitness_repository.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace vevuvi {

// Removes the user's workout of that id and announces it; a missing one is no error.
class DeleteWorkoutSession {
public:
    explicit DeleteWorkoutSession(std::shared_ptr<FitnessRepository> repository) : _repository(std::move(repository)) {}

    QCoro::Task<void> call(QString userId, QString sessionId) const
    {
        return _repository->deleteWorkoutSession(std::move(userId), std::move(sessionId));
    }

private:
    std::shared_ptr<FitnessRepository> _repository;
};

} // namespace vevuvi
