/*
 * Finds a daily reminder's next local time; minute 1260 becomes 21:00.
 */
#include "features/settings/domain/services/next_daily_occurrence.h"

namespace vevuvi {

DateTime nextDailyOccurrence(const DateTime &now, int minuteOfDay)
{
    const DateTime local = now.toLocal();
    const int hour = minuteOfDay / 60;
    const int minute = ((minuteOfDay % 60) + 60) % 60;
    const DateTime today = DateTime::local(local.year(), local.month(), local.day(), hour, minute);
    if (today.isAfter(local))
        return today;
    // On the 31st this passes day 32 and relies on DateTime::local to carry over.
    return DateTime::local(local.year(), local.month(), local.day() + 1, hour, minute);
}

} // namespace vevuvi
