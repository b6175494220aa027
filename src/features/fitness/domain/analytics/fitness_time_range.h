#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QString>

#include <optional>

namespace vevuvi {

// The spans the history and the analytics read.
enum class FitnessTimeRange { sevenDays, thirtyDays, ninetyDays, allTime };
constexpr auto enumNameTable(FitnessTimeRange)
{
    return enumNames(u"sevenDays", u"thirtyDays", u"ninetyDays", u"allTime");
}

// The days a range covers; none for all time.
std::optional<int> fitnessTimeRangeDays(FitnessTimeRange range);
// The chip's text ("۳۰ روز", "همه").
QString fitnessTimeRangeLabel(FitnessTimeRange range);

// Local midnight of the date-time's own calendar day.
DateTime fitnessCalendarDay(const DateTime &time);
// The date-time's own calendar day as days since 1970-01-01 (one zone lookup): equal for two
// times exactly when fitnessCalendarDay is.
qint64 fitnessCivilDay(const DateTime &time);
// Local midnight `days` calendar days after the day of `time` (a clock change keeps whole days).
DateTime fitnessAddCalendarDays(const DateTime &time, int days);

// The read window of a range on the day of `now`: from the first day's midnight (none for all
// time) to the next day's midnight.
struct FitnessRangeWindow {
    std::optional<DateTime> from;
    DateTime toExclusive;
};
FitnessRangeWindow fitnessRangeWindow(FitnessTimeRange range, const DateTime &now);

} // namespace vevuvi
