#pragma once

#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// The alarms list and editor.
class AlarmCubitPort : public LoadingCubitPort {};

} // namespace vevuvi
