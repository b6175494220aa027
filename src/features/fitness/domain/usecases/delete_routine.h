#pragma once

#include "features/fitness/domain/fitness_repository.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace vevuvi {

// Removes the user's routine of that id; nothing for another's or none.
class DeleteRoutine {
public:
    explicit DeleteRoutine(std::shared_ptr<FitnessRepository> repository) : _repository(std::move(repository)) {}

    QCoro::Task<void> call(QString userId, QString routineId) const
    {
        return _repository->deleteRoutine(std::move(userId), std::move(routineId));
    }

private:
    std::shared_ptr<FitnessRepository> _repository;
};

} // namespace vevuvi
