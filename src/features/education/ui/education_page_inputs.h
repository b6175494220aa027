#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/education/presentation/education_bloc.h"

#include <memory>

namespace vevuvi {

struct EducationPageInputs {
    PageContext context;
    std::shared_ptr<EducationBloc> education;
};

} // namespace vevuvi
