#include "features/energy_map/domain/save_energy_profile.h"

#include "core/errors/app_exception.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QCoro::Task<void> SaveEnergyProfile::call(int baselineEnergy, QList<EnergyTimeBlock>, Chronotype, QString)
{
    if (baselineEnergy < 1 || baselineEnergy > 10)
        throw ValidationException(u"انرژی پایه باید بین ۱ تا ۱۰ باشد."_s);
    co_return;
}

} // namespace vevuvi
