#pragma once

#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// The shared growth view of the partner space.
class PartnerSharedLifeCubitPort : public LoadingCubitPort {};

} // namespace vevuvi
