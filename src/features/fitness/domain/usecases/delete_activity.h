#pragma once

#include "features/fitness/domain/fitness_repository.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace vevuvi {

// Removes the user's activity of that id and announces it; nothing for another's or none.
class DeleteActivity {
public:
    explicit DeleteActivity(std::shared_ptr<FitnessRepository> repository) : _repository(std::move(repository)) {}

    QCoro::Task<void> call(QString userId, QString activityId) const
    {
        return _repository->deleteActivity(std::move(userId), std::move(activityId));
    }

private:
    std::shared_ptr<FitnessRepository> _repository;
};

} // namespace vevuvi
