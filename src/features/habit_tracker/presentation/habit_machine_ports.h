#pragma once

#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// The partner side of the habit list.
class HabitPartnerCubitPort : public LoadingCubitPort {};

} // namespace vevuvi
