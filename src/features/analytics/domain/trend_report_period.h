#pragma once

#include "core/shared/enum_names.h"

namespace vevuvi {

// The stretch a report covers; it decides how the daily values are bucketed for a chart.
enum class TrendReportPeriod { weekly, monthly, quarterly, yearly };
constexpr auto enumNameTable(TrendReportPeriod)
{
    return enumNames(u"weekly", u"monthly", u"quarterly", u"yearly");
}

} // namespace vevuvi
