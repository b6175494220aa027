#pragma once

#include "features/fitness/domain/fitness_repository.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class ClockService;

// The user's stored settings; when none are stored (or they cannot be read), the defaults,
// created and updated now, are stored first.
class EnsureFitnessSettings {
public:
    EnsureFitnessSettings(std::shared_ptr<FitnessRepository> repository, std::shared_ptr<ClockService> clock);

    QCoro::Task<FitnessSettings> call(QString userId) const;

private:
    std::shared_ptr<FitnessRepository> _repository;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
