#pragma once

#include "core/shared/value.h"

namespace vevuvi {

// The first `limit` entries of a metadata map in a form JSON can carry: null, booleans,
// texts, integers and finite numbers stay; NaN and the infinities become "NaN",
// "Infinity" and "-Infinity", a date-time its UTC ISO-8601 text, anything else its text
// form. A key that is not a text is written as its text form.
ValueMap jsonSafeMetadata(const ValueMap &metadata, qsizetype limit);

} // namespace vevuvi
