#pragma once

#include "features/fitness/domain/fitness_repository.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

// Removes one walk's record (route and figures); the day's step records stay.
class DeleteWalkingSession {
public:
    explicit DeleteWalkingSession(std::shared_ptr<FitnessRepository> repository) : _repository(std::move(repository)) {}

    QCoro::Task<void> call(QString userId, QString sessionId) const
    {
        return _repository->deleteWalkingSession(std::move(userId), std::move(sessionId));
    }

private:
    std::shared_ptr<FitnessRepository> _repository;
};

} // namespace vevuvi
