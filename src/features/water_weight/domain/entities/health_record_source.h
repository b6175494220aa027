#pragma once

#include "core/shared/enum_names.h"

namespace vevuvi {

// Where a water intake or a weight entry came from; the app itself only makes manual ones.
enum class HealthRecordSource { manual, healthConnect, healthKit };
constexpr auto enumNameTable(HealthRecordSource)
{
    return enumNames(u"manual", u"healthConnect", u"healthKit");
}

} // namespace vevuvi
