#pragma once

#include "core/shared/enum_names.h"

namespace vevuvi {

// A life-trend measure that has a detail screen of its own.
enum class LifeTrendMetric { tasks, habits, focus, steps, activity, mood, sleep, water, weight, nutrition };
constexpr auto enumNameTable(LifeTrendMetric)
{
    return enumNames(u"tasks", u"habits", u"focus", u"steps", u"activity", u"mood", u"sleep", u"water", u"weight",
                     u"nutrition");
}

} // namespace vevuvi
