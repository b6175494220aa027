#pragma once

#include "features/analytics/domain/correlation_result.h"
#include "features/analytics/domain/pearson_calculator.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vevuvi {

struct DailyMetric;

// Correlates one daily measure with a second one (the productivity score) over a list of metrics.
class CorrelationCalculator {
public:
    using XSelector = std::function<std::optional<double>(const DailyMetric &)>;
    using YSelector = std::function<double(const DailyMetric &)>;

    explicit CorrelationCalculator(PearsonCalculator pearson = {}) : _pearson(pearson) {}

    // A point per metric, in list order, skipping an absent x and any x or y that is not finite.
    // The y label is always "عملکرد".
    CorrelationResult calculate(const QString &id, const QList<DailyMetric> &metrics, const QString &title,
                                const XSelector &x, const QString &xLabel, const YSelector &y) const;

private:
    PearsonCalculator _pearson;
};

} // namespace vevuvi
