#pragma once

#include "core/shared/enum_names.h"

namespace vevuvi {

// Where a health record came from.
enum class HealthRecordSource { manual, healthKit, healthConnect };
constexpr auto enumNameTable(HealthRecordSource)
{
    return enumNames(u"manual", u"healthKit", u"healthConnect");
}

} // namespace vevuvi
