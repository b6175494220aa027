#pragma once

#include "core/shared/state_machine.h"
#include "features/cycle_tracker/presentation/cycle_tracking_event.h"
#include "features/cycle_tracker/presentation/cycle_tracking_state.h"

#include <memory>

namespace vevuvi {

// What the owner's screens read and send to: the tracking machine of the visit.
using CycleTrackingMachine = Bloc<CycleTrackingState, CycleTrackingEvent>;

// Sends the event while the machine is there and open.
inline void sendToCycleMachine(const std::shared_ptr<CycleTrackingMachine> &machine, CycleTrackingEvent event)
{
    if (machine && !machine->isClosed())
        machine->add(std::move(event));
}

} // namespace vevuvi
