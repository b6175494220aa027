#pragma once

#include "features/fitness/domain/fitness_repository.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

// Every walk of the user, newest start first.
class GetWalkingSessions {
public:
    explicit GetWalkingSessions(std::shared_ptr<FitnessRepository> repository) : _repository(std::move(repository)) {}

    QCoro::Task<QList<WalkingSession>> call(QString userId) const
    {
        return _repository->getWalkingSessions(std::move(userId), std::nullopt, std::nullopt);
    }

private:
    std::shared_ptr<FitnessRepository> _repository;
};

} // namespace vevuvi
