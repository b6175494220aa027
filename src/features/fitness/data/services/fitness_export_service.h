#pragma once

#include "features/fitness/domain/fitness_export_port.h"

namespace vevuvi {

// The registered fitness export; it produces nothing yet.
class FitnessExportService final : public FitnessExportPort {};

} // namespace vevuvi
