#pragma once

#include "features/energy_map/presentation/energy_bloc.h"

#include <memory>

namespace vevuvi {

class AppDatabase;
class ClockService;

namespace root_testing {

// An energy machine over the store's energy boxes; its profiles have no tasks to match.
std::shared_ptr<EnergyBloc> storedEnergyBloc(std::shared_ptr<AppDatabase> database,
                                             std::shared_ptr<ClockService> clock);

} // namespace root_testing
} // namespace vevuvi
