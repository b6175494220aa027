#pragma once

#include "core/di/service_locator.h"
#include "core/shell_contracts/scoped_machines.h"

#include <initializer_list>

namespace vevuvi::root_testing {

// Puts into `container` the account scope's list as the given features' own registrations fill
// it (run on a container of their own, so the test's doubles stay in place).
inline void listMachinesOf(ServiceLocator &container, std::initializer_list<void (*)(ServiceLocator &)> features)
{
    ServiceLocator registrations;
    for (void (*registerFeature)(ServiceLocator &) : features)
        registerFeature(registrations);
    container.registerSingleton(ScopedMachines::of(registrations));
}

} // namespace vevuvi::root_testing
