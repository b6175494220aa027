/*
 * Turns cycle records into summary figures and into points for a trend. Both paths first drop
 * records outside a natural cycle, then sort by start day and apply the same window size, yet the
 * window covers different sets: completed cycles for the statistics, natural cycles of whatever
 * state for the trend. Nothing is stored between calls, and the input list is left untouched
 * because the work is done on pointers into it.
 */
#include "features/cycle_tracker/domain/cycle_statistics_calculator.h"

#include "features/cycle_tracker/domain/cycle_day.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace vevuvi {

namespace {

// The pointers refer to elements of the caller's list, so they hold only while that list lives
// unchanged.
std::vector<const MenstrualCycle *> naturalCycles(const QList<MenstrualCycle> &cycles)
{
    std::vector<const MenstrualCycle *> natural;
    for (const MenstrualCycle &cycle : cycles) {
        if (cycle.bleedingContext() == CycleBleedingContext::naturalCycle)
            natural.push_back(&cycle);
    }
    return natural;
}

bool startsBefore(const MenstrualCycle *a, const MenstrualCycle *b)
{
    return calendarDaysBetween(a->startDate(), b->startDate()) > 0;
}

// Needs at least one value, since an empty list would divide zero by zero; callers check first.
double meanOf(const std::vector<int> &values)
{
    return std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

} // namespace

CycleStatistics CycleStatisticsCalculator::calculate(const QList<MenstrualCycle> &cycles) const
{
    const std::vector<const MenstrualCycle *> natural = naturalCycles(cycles);

    std::vector<const MenstrualCycle *> complete;
    for (const MenstrualCycle *cycle : natural) {
        if (cycle->cycleLengthDays())
            complete.push_back(cycle);
    }
    // The swapped arguments reverse the order to newest first, so the window below takes the
    // latest cycles.
    std::stable_sort(complete.begin(), complete.end(),
                     [](const MenstrualCycle *a, const MenstrualCycle *b) { return startsBefore(b, a); });
    std::vector<int> cycleLengths;
    // The index counts complete cycles, not accepted lengths: one whose length is not positive
    // still takes up a place in the window. A negative window size acts as 0.
    for (std::size_t i = 0; i < complete.size() && i < std::size_t(std::max(0, _windowSize)); ++i) {
        const int length = *complete[i]->cycleLengthDays();
        if (length > 0)
            cycleLengths.push_back(length);
    }

    std::vector<int> periodLengths;
    for (const MenstrualCycle *cycle : natural) {
        const std::optional<int> length = cycle->periodLengthDays();
        if (length && *length > 0)
            periodLengths.push_back(*length);
    }

    CycleStatistics statistics;
    statistics.periodCount = int(periodLengths.size());
    statistics.recordedPeriodCount = int(natural.size());
    if (!periodLengths.empty())
        statistics.averagePeriodLengthDays = meanOf(periodLengths);
    // Without a usable cycle length the period figures still go out, and the cycle averages and
    // extremes stay unset.
    if (cycleLengths.empty())
        return statistics;

    const double mean = meanOf(cycleLengths);
    double squares = 0;
    for (const int length : cycleLengths)
        squares += (length - mean) * (length - mean);
    statistics.completedCycleCount = int(cycleLengths.size());
    statistics.averageCycleLengthDays = mean;
    statistics.shortestCycleLengthDays = *std::min_element(cycleLengths.begin(), cycleLengths.end());
    statistics.longestCycleLengthDays = *std::max_element(cycleLengths.begin(), cycleLengths.end());
    // Divides by the full count: lengths 26, 28 and 30 have mean 28 and squares 8, giving the root
    // of 8/3, about 1.63. A single length gives 0.
    statistics.cycleLengthStdDevDays = cycleLengths.size() < 2 ? 0.0 : std::sqrt(squares / double(cycleLengths.size()));
    return statistics;
}

QList<CycleTrendPoint> CycleStatisticsCalculator::trendPoints(const QList<MenstrualCycle> &cycles) const
{
    std::vector<const MenstrualCycle *> natural = naturalCycles(cycles);
    std::stable_sort(natural.begin(), natural.end(), startsBefore);
    const std::size_t window = std::size_t(std::max(0, _windowSize));
    // With 15 natural cycles and a window of 12 this is 3, skipping the three oldest. The
    // comparison comes first because the unsigned subtraction would wrap for a shorter list.
    const std::size_t first = natural.size() > window ? natural.size() - window : 0;
    QList<CycleTrendPoint> points;
    points.reserve(qsizetype(natural.size() - first));
    for (std::size_t i = first; i < natural.size(); ++i) {
        points.append({natural[i]->startDate(), natural[i]->cycleLengthDays(), natural[i]->periodLengthDays()});
    }
    return points;
}

CalculateCycleStatistics::CalculateCycleStatistics(std::shared_ptr<const CycleStatisticsCalculator> calculator)
    : _calculator(std::move(calculator))
{
}

CycleStatistics CalculateCycleStatistics::operator()(const QList<MenstrualCycle> &cycles) const
{
    return _calculator->calculate(cycles);
}

} // namespace vevuvi
