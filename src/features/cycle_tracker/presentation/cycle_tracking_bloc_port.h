#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// The day the tracking screen shows.
struct CycleTrackingState {
    std::optional<DateTime> date;
    friend bool operator==(const CycleTrackingState &, const CycleTrackingState &) = default;
};

struct CycleTrackingStarted {
    QString userKey;
    std::optional<DateTime> date;
};

using CycleTrackingBlocEvent = std::variant<CycleTrackingStarted>;
// The cycle owner's home.
class CycleTrackingBlocPort : public MachinePort<CycleTrackingState, CycleTrackingBlocEvent> {};

} // namespace vevuvi
