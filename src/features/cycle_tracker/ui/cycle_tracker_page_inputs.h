#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/cycle_tracker/presentation/cycle_tracking_bloc.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace vevuvi {

// The owner's home, built on the visit's tracking machine.
using CycleOwnerHomeBuilder = std::function<QWidget *(std::shared_ptr<CycleTrackingBloc> tracking)>;

// The period entry page. `ownerHome` makes a fresh tracking machine for the visit, started for
// the user, builds the home on it and wraps it in what the route provides: the privacy gate and
// the reload after a sync for the day it shows. The machine closes with the returned page.
// Without a registered machine the home gets null.
struct CyclePageInputs {
    PageContext context;
    std::optional<QString> gender;
    OpenAction onOpenPartner;
    std::function<QWidget *(CycleOwnerHomeBuilder home)> ownerHome;
};

} // namespace vevuvi
