#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/medications/presentation/medications_cubit.h"

#include <memory>

namespace vevuvi {

struct MedicationsPageInputs {
    PageContext context;
    // Started by the route; closed with the page.
    std::shared_ptr<MedicationsCubit> medications;
};

} // namespace vevuvi
