#pragma once

#include "features/energy_map/domain/energy_profile_parts.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace vevuvi {

// Stores a user's energy profile. Until the energy map keeps profiles, a valid one is
// accepted and nothing is stored.
class SaveEnergyProfile {
public:
    virtual ~SaveEnergyProfile() = default;

    // ValidationException "انرژی پایه باید بین ۱ تا ۱۰ باشد." for an energy outside 1 … 10.
    virtual QCoro::Task<void> call(int baselineEnergy, QList<EnergyTimeBlock> blocks, Chronotype chronotype,
                                   QString userId);
};

} // namespace vevuvi
