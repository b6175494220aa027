/*
 * Sorts a copy of the metrics by date, cuts it in the middle and turns the relative change between
 * the two mean scores into a direction.
 */
#include "features/analytics/domain/trend_analyzer.h"

#include "features/analytics/domain/daily_metric.h"

#include <algorithm>
#include <iterator>

namespace vevuvi {

namespace {

template <typename Iterator>
double averageScore(Iterator begin, Iterator end)
{
    const auto count = std::distance(begin, end);
    if (count <= 0)
        return 0.0;
    double sum = 0.0;
    for (auto it = begin; it != end; ++it)
        sum += it->productivityScore;
    return sum / double(count);
}

} // namespace

TrendAnalysis TrendAnalyzer::analyze(const QList<DailyMetric> &metrics) const
{
    if (metrics.size() < 4)
        return {TrendDirection::stable, 0.0};

    // The caller's order is not relied on, and the const input stays as it was.
    QList<DailyMetric> sorted = metrics;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const DailyMetric &a, const DailyMetric &b) { return a.date.isBefore(b.date); });
    const qsizetype half = sorted.size() / 2;
    const double older = averageScore(sorted.cbegin(), sorted.cbegin() + half);
    const double newer = averageScore(sorted.cbegin() + half, sorted.cend());

    // Means of 40 then 50 give 25, improving; 40 then 41 give 2.5, stable. An older mean of 0
    // cannot be divided by, so a nonzero newer mean counts as 100.
    double change = 0.0;
    if (older != 0.0)
        change = (newer - older) / older * 100.0;
    else if (newer != 0.0)
        change = 100.0;

    TrendDirection direction = TrendDirection::stable;
    if (change > 5.0)
        direction = TrendDirection::improving;
    else if (change < -5.0)
        direction = TrendDirection::declining;
    return {direction, change};
}

} // namespace vevuvi
