#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/education/presentation/education_bloc_port.h"

#include <memory>

namespace vevuvi {

struct EducationPageInputs {
    PageContext context;
    std::shared_ptr<EducationBlocPort> education;
};

} // namespace vevuvi
