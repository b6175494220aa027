#pragma once

#include "core/shared/enum_names.h"

namespace vevuvi {

// The calendar a date is shown or counted in. Stored by name: "persian", "gregorian".
enum class DateCalendarSystem {
    persian,
    gregorian,
};

constexpr auto enumNameTable(DateCalendarSystem)
{
    return enumNames(u"persian", u"gregorian");
}

} // namespace vevuvi
