#pragma once

#include "features/fitness/domain/fitness_repository.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace vevuvi {

// Checks and stores an activity (insert or replace) and announces it.
class SaveActivity {
public:
    explicit SaveActivity(std::shared_ptr<FitnessRepository> repository) : _repository(std::move(repository)) {}

    QCoro::Task<void> call(FitnessActivity activity) const { return _repository->saveActivity(std::move(activity)); }

private:
    std::shared_ptr<FitnessRepository> _repository;
};

} // namespace vevuvi
