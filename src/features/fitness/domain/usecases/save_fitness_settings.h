#pragma once

#include "features/fitness/domain/fitness_repository.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace vevuvi {

// Stores the user's settings; nothing is announced.
class SaveFitnessSettings {
public:
    explicit SaveFitnessSettings(std::shared_ptr<FitnessRepository> repository) : _repository(std::move(repository)) {}

    QCoro::Task<void> call(FitnessSettings settings) const { return _repository->saveSettings(std::move(settings)); }

private:
    std::shared_ptr<FitnessRepository> _repository;
};

} // namespace vevuvi
