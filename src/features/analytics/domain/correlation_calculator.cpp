/*
 * Pairs two measures of each day through the caller's selectors, hands the two columns to the
 * Pearson calculator and packs the coefficient and the points into a result.
 */
#include "features/analytics/domain/correlation_calculator.h"

#include "features/analytics/domain/daily_metric.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

CorrelationResult CorrelationCalculator::calculate(const QString &id, const QList<DailyMetric> &metrics,
                                                   const QString &title, const XSelector &x, const QString &xLabel,
                                                   const YSelector &y) const
{
    QList<CorrelationPoint> points;
    QList<double> xs;
    QList<double> ys;
    for (const DailyMetric &metric : metrics) {
        const std::optional<double> xValue = x(metric);
        if (!xValue)
            continue;
        const double yValue = y(metric);
        // One NaN or infinity would spread through the sums and spoil the whole coefficient.
        if (!std::isfinite(*xValue) || !std::isfinite(yValue))
            continue;
        // The three lists grow together, which keeps xs and ys aligned by index. Ten metrics of
        // which three lack an x give a sampleSize of 7.
        points.append({*xValue, yValue});
        xs.append(*xValue);
        ys.append(yValue);
    }

    CorrelationResult result;
    result.id = id;
    result.title = title;
    result.xLabel = xLabel;
    result.yLabel = u"عملکرد"_s;
    result.coefficient = _pearson.calculate(xs, ys);
    result.sampleSize = int(points.size());
    result.points = points;
    return result;
}

} // namespace vevuvi
