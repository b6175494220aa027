#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/medications/presentation/medications_cubit_port.h"

#include <memory>

namespace vevuvi {

struct MedicationsPageInputs {
    PageContext context;
    std::shared_ptr<MedicationsCubitPort> medications;
};

} // namespace vevuvi
