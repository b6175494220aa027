#pragma once

#include "features/fitness/domain/fitness_repository.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace vevuvi {

// The user's activities started within the bounds (either may be open), newest first.
class GetActivities {
public:
    explicit GetActivities(std::shared_ptr<FitnessRepository> repository) : _repository(std::move(repository)) {}

    QCoro::Task<QList<FitnessActivity>> call(QString userId, std::optional<DateTime> from = std::nullopt,
                                             std::optional<DateTime> to = std::nullopt) const
    {
        return _repository->getActivities(std::move(userId), std::move(from), std::move(to));
    }

    // The user's activity of that id as stored, or none.
    QCoro::Task<std::optional<FitnessActivity>> byId(QString userId, QString id) const
    {
        return _repository->getActivityById(std::move(userId), std::move(id));
    }

private:
    std::shared_ptr<FitnessRepository> _repository;
};

} // namespace vevuvi
