/*
 * Serves daily metrics by range or by day and is the place where the score and the update time are
 * set. Each save goes through saveMetric, which recalculates both before writing. An update reads
 * the day's record or starts an empty one, applies the caller's transform and saves the result, so
 * transforms see the figures stored so far.
 */
#include "features/analytics/data/repositories/analytics_repository_impl.h"

#include "core/shared/clock_service.h"
#include "features/analytics/data/datasources/analytics_local_data_source.h"
#include "features/analytics/domain/productivity_score_calculator.h"

#include <algorithm>

namespace vevuvi {

AnalyticsRepositoryImpl::AnalyticsRepositoryImpl(std::shared_ptr<AnalyticsLocalDataSource> local,
                                                 std::shared_ptr<const ProductivityScoreCalculator> scores,
                                                 std::shared_ptr<ClockService> clock)
    : _local(std::move(local)), _scores(std::move(scores)), _clock(std::move(clock))
{
}

// Both ends are inclusive whole days. From 9 March 18:00 to 9 March 08:00 is still that one day,
// because the times are dropped before the ends are compared; an earlier last day gives an empty
// list.
QList<DailyMetric> AnalyticsRepositoryImpl::getMetrics(const DateTime &from, const DateTime &to) const
{
    const DateTime first = DateTime::local(from.year(), from.month(), from.day());
    const DateTime last = DateTime::local(to.year(), to.month(), to.day());
    QList<DailyMetric> metrics;
    if (last.isBefore(first))
        return metrics;
    // Read once, so that all maps without a readable date are given the same moment within one
    // call.
    const DateTime now = _clock->now();
    for (const AnalyticsModel &model : _local->getAll()) {
        DailyMetric metric = AnalyticsMapper::toEntity(model, now);
        const DateTime day = metric.normalizedDate();
        if (day.isBefore(first) || day.isAfter(last))
            continue;
        metrics.append(std::move(metric));
    }
    // Records with equal dates keep the order in which the store returned them.
    std::stable_sort(metrics.begin(), metrics.end(),
                     [](const DailyMetric &a, const DailyMetric &b) { return a.date.isBefore(b.date); });
    return metrics;
}

std::optional<DailyMetric> AnalyticsRepositoryImpl::getMetric(const DateTime &date) const
{
    const std::optional<AnalyticsModel> model = _local->getByDate(date);
    if (!model)
        return std::nullopt;
    return AnalyticsMapper::toEntity(*model, _clock->now());
}

// The score and update time in the argument are ignored and replaced. Use the returned copy, which
// holds what was stored.
DailyMetric AnalyticsRepositoryImpl::saveMetric(const DailyMetric &metric)
{
    DailyMetric saved = metric;
    saved.productivityScore = _scores->calculate(metric);
    saved.updatedAt = _clock->utcNow();
    _local->put(AnalyticsMapper::toModel(saved));
    return saved;
}

DailyMetric AnalyticsRepositoryImpl::applyUpdate(const DateTime &date, const Transform &transform)
{
    const DailyMetric day = DailyMetric::emptyOn(date);
    DailyMetric current = getMetric(date).value_or(day);
    // A stored record without a readable day reads as dated now; it stays the asked day's, so
    // its update never lands on (and replaces) another day's record.
    if (!current.normalizedDate().isAtSameMomentAs(day.date))
        current.date = day.date;
    // The result is stored under its own date, so a transform has to leave the date unchanged to
    // stay on the asked day.
    return saveMetric(transform(current));
}

QCoro::Task<DailyMetric> AnalyticsRepositoryImpl::updateMetric(DateTime date, Transform transform)
{
    // Runs to its end before the call returns: the task starts at once and waits on nothing.
    co_return applyUpdate(date, transform);
}

} // namespace vevuvi
