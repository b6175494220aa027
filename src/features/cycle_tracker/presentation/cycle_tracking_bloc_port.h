#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// The day the tracking screen shows.
struct CycleHomePortState {
    std::optional<DateTime> date;
    friend bool operator==(const CycleHomePortState &, const CycleHomePortState &) = default;
};

struct CycleHomePortStarted {
    QString userKey;
    std::optional<DateTime> date;
};

using CycleTrackingBlocEvent = std::variant<CycleHomePortStarted>;
// The cycle owner's home.
class CycleTrackingBlocPort : public MachinePort<CycleHomePortState, CycleTrackingBlocEvent> {};

} // namespace vevuvi
