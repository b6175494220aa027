#pragma once

#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// The medications page; load() is its start.
class MedicationsCubitPort : public LoadingCubitPort {};

} // namespace vevuvi
