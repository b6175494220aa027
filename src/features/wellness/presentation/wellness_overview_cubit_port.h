#pragma once

#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// The wellness overview; load() is its start.
class WellnessOverviewCubitPort : public LoadingCubitPort {};

} // namespace vevuvi
