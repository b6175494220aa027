/*
 * Plain values that carry a page request's context to the template page builders.
 */
#pragma once

#include "core/shell_contracts/page_inputs.h"

namespace vevuvi {

struct TemplatesPageInputs {
    PageContext context;
    OpenAction onCreate;
};

struct TemplateEditorPageInputs {
    PageContext context;
};

} // namespace vevuvi
