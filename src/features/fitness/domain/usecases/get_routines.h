#pragma once

#include "features/fitness/domain/fitness_repository.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace vevuvi {

// The user's routines without archived ones, most recently updated first.
class GetRoutines {
public:
    explicit GetRoutines(std::shared_ptr<FitnessRepository> repository) : _repository(std::move(repository)) {}

    QCoro::Task<QList<Routine>> call(QString userId) const
    {
        return _repository->getRoutines(std::move(userId), false);
    }
    // One routine as stored, archived or not.
    QCoro::Task<std::optional<Routine>> byId(QString userId, QString id) const
    {
        return _repository->getRoutineById(std::move(userId), std::move(id));
    }

private:
    std::shared_ptr<FitnessRepository> _repository;
};

} // namespace vevuvi
