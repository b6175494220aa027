#pragma once

#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// The partner side of the calendar; the router calls nothing on it.
class CalendarPartnerCubitPort : public LoadingCubitPort {};

} // namespace vevuvi
