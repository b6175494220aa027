#pragma once

#include "features/energy_map/domain/services/energy_calculator.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class DailyCapacityContextPort;
class EnergyRepository;

// The user's energy now, from the profile, today's check-in, the latest sleep of the last two
// days and the capacity context when a feature supplies one.
class CalculateCurrentEnergy {
public:
    CalculateCurrentEnergy(std::shared_ptr<EnergyRepository> repository, std::shared_ptr<ClockService> clock,
                           std::shared_ptr<DailyCapacityContextPort> capacity = nullptr);
    virtual ~CalculateCurrentEnergy() = default;

    // NotFoundException "ابتدا نقشهٔ انرژی را تنظیم کن." without a profile.
    virtual QCoro::Task<CurrentEnergyState> call(QString userId);

private:
    // None without a port, and when it fails.
    QCoro::Task<std::optional<DailyCapacityContext>> loadCapacityContextQuietly(QString userId, DateTime date);

    std::shared_ptr<EnergyRepository> _repository;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<DailyCapacityContextPort> _capacity;
    EnergyCalculator _calculator;
};

} // namespace vevuvi
