#pragma once

#include "features/energy_map/domain/entities/energy_profile.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

namespace vevuvi {

class ClockService;
class EnergyRepository;
class UuidService;

// Stores a user's energy profile: the same id and creation time as the stored one, the next
// revision.
class SaveEnergyProfile {
public:
    SaveEnergyProfile(std::shared_ptr<EnergyRepository> repository, std::shared_ptr<UuidService> uuid,
                      std::shared_ptr<ClockService> clock);
    virtual ~SaveEnergyProfile() = default;

    // ValidationException "انرژی پایه باید بین ۱ تا ۱۰ باشد." for an energy outside 1 … 10,
    // before anything is read.
    virtual QCoro::Task<EnergyProfile> call(int baselineEnergy, QList<EnergyTimeBlock> blocks, Chronotype chronotype,
                                            QString userId);

    // The check of the baseline alone.
    static void validateBaseline(int baselineEnergy);

private:
    std::shared_ptr<EnergyRepository> _repository;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
