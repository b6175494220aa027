/*
 * Finds the period still in progress without relying on the order of the input: a copy is sorted
 * newest first and the first match wins. The sort is stable, so equal starts keep their input
 * order.
 */
#include "features/cycle_tracker/domain/cycle_tracking_queries.h"

#include <algorithm>

namespace vevuvi {

std::optional<MenstrualCycle> ongoingPeriod(const QList<MenstrualCycle> &cycles)
{
    QList<MenstrualCycle> newestFirst = cycles;
    std::stable_sort(newestFirst.begin(), newestFirst.end(), [](const MenstrualCycle &a, const MenstrualCycle &b) {
        return b.startDate().isBefore(a.startDate());
    });
    for (const MenstrualCycle &cycle : newestFirst) {
        if (cycle.periodEndStatus() == PeriodEndStatus::ongoing && !cycle.nextCycleStartDate())
            return cycle;
    }
    return std::nullopt;
}

bool hasOngoingPeriod(const QList<MenstrualCycle> &cycles)
{
    return ongoingPeriod(cycles).has_value();
}

} // namespace vevuvi
