/*
 * Maps each range to its length, its label and its read window, with day arithmetic done on
 * calendar fields rather than on fixed 24-hour steps.
 */
#include "features/fitness/domain/analytics/fitness_time_range.h"

#include "core/datetime/civil_calendar.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

std::optional<int> fitnessTimeRangeDays(FitnessTimeRange range)
{
    switch (range) {
    case FitnessTimeRange::sevenDays:
        return 7;
    case FitnessTimeRange::thirtyDays:
        return 30;
    case FitnessTimeRange::ninetyDays:
        return 90;
    case FitnessTimeRange::allTime:
        break;
    }
    return std::nullopt;
}

QString fitnessTimeRangeLabel(FitnessTimeRange range)
{
    switch (range) {
    case FitnessTimeRange::sevenDays:
        return u"۷ روز"_s;
    case FitnessTimeRange::thirtyDays:
        return u"۳۰ روز"_s;
    case FitnessTimeRange::ninetyDays:
        return u"۹۰ روز"_s;
    case FitnessTimeRange::allTime:
        break;
    }
    return u"همه"_s;
}

DateTime fitnessCalendarDay(const DateTime &time)
{
    return DateTime::local(time.year(), time.month(), time.day());
}

qint64 fitnessCivilDay(const DateTime &time)
{
    constexpr qint64 usPerDay = 86'400'000'000;
    // The offset moves the instant to local time first: 22:00 UTC at +3:30 counts as the next day.
    // Flooring matters before 1970, where an hour before the epoch is day -1, not day 0.
    return civil::floorDiv(time.microsecondsSinceEpoch() + time.timeZoneOffset().count(), usPerDay);
}

DateTime fitnessAddCalendarDays(const DateTime &time, int days)
{
    // The day may run past the month's end or below 1; DateTime::local has to carry it over.
    return DateTime::local(time.year(), time.month(), time.day() + days);
}

FitnessRangeWindow fitnessRangeWindow(FitnessTimeRange range, const DateTime &now)
{
    // Today counts as one of the days: seven days on the 10th run from the 4th up to, but not
    // including, the 11th.
    FitnessRangeWindow window{std::nullopt, fitnessAddCalendarDays(now, 1)};
    if (const auto days = fitnessTimeRangeDays(range))
        window.from = fitnessAddCalendarDays(now, -(*days - 1));
    return window;
}

} // namespace vevuvi
