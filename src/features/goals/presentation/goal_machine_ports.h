#pragma once

#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// What a goal's details page shows linked to it; the router calls nothing on it.
class GoalConnectionsCubitPort : public LoadingCubitPort {};

} // namespace vevuvi
