#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/cycle_tracker/presentation/cycle_tracking_bloc_port.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace vevuvi {

// The period entry page. `ownerHome` wraps the feature's owner home (given the tracking
// machine) in what the route provides: the machine, started for the user and reloaded after a
// sync for the day it shows.
struct CyclePageInputs {
    PageContext context;
    std::optional<QString> gender;
    OpenAction onOpenPartner;
    std::function<QWidget *(std::function<QWidget *(std::shared_ptr<CycleTrackingBlocPort>)> home)> ownerHome;
};

} // namespace vevuvi
