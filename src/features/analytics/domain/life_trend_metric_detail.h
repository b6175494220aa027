#pragma once

#include "features/analytics/domain/life_trend_metric.h"

#include "core/shared/enum_names.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

enum class LifeTrendDetailChartKind { bar, line };
constexpr auto enumNameTable(LifeTrendDetailChartKind)
{
    return enumNames(u"bar", u"line");
}

enum class LifeTrendComparisonDirection { up, down, stable, unavailable };
constexpr auto enumNameTable(LifeTrendComparisonDirection)
{
    return enumNames(u"up", u"down", u"stable", u"unavailable");
}

struct LifeTrendDetailStat {
    QString label;
    QString value;

    friend bool operator==(const LifeTrendDetailStat &, const LifeTrendDetailStat &) = default;
};

struct LifeTrendDetailInsight {
    QString title;
    QString body;

    friend bool operator==(const LifeTrendDetailInsight &, const LifeTrendDetailInsight &) = default;
};

// What the detail screen of one metric shows for a report range: the series per bucket, the
// headline, four statistics, the insights, the coverage and the comparison with the range before.
struct LifeTrendMetricDetail {
    LifeTrendMetric metric = LifeTrendMetric::tasks;
    LifeTrendDetailChartKind chartKind = LifeTrendDetailChartKind::bar;
    QStringList labels;
    QStringList tooltipLabels;
    // The main series, one value per bucket, and whether each bucket has real data.
    QList<double> values;
    QList<bool> present;
    QString valuesLabel;
    std::optional<QList<double>> secondaryValues;
    std::optional<QList<bool>> secondaryPresent;
    std::optional<QString> secondaryLabel;
    // "—" when there is none.
    QString headline;
    QString headlineCaption;
    QString chartSubtitle;
    // Days of the range that carry the metric's data.
    int daysWithData = 0;
    // Days of the range.
    int totalDays = 0;
    // Always four.
    QList<LifeTrendDetailStat> stats;
    QList<LifeTrendDetailInsight> insights;
    QString comparisonText;
    LifeTrendComparisonDirection comparisonDirection = LifeTrendComparisonDirection::unavailable;
    bool startsAtZero = true;

    friend bool operator==(const LifeTrendMetricDetail &, const LifeTrendMetricDetail &) = default;
};

} // namespace vevuvi
