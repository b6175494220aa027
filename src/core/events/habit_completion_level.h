#pragma once

#include "core/shared/enum_names.h"

namespace vevuvi {

// How fully a habit was done on a day. Stored and carried by name.
enum class HabitCompletionLevel { minimum, standard, excellent };
constexpr auto enumNameTable(HabitCompletionLevel)
{
    return enumNames(u"minimum", u"standard", u"excellent");
}

} // namespace vevuvi
