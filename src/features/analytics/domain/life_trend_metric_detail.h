#pragma once

#include "features/analytics/domain/life_daily_snapshot.h"
#include "features/analytics/domain/life_trend_metric.h"
#include "features/analytics/domain/trend_report_period.h"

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

    // The detail of `metric` over `days` (the chosen range) against `previousDays`.
    static LifeTrendMetricDetail build(LifeTrendMetric metric, TrendReportPeriod period,
                                       const QList<LifeDailySnapshot> &previousDays,
                                       const QList<LifeDailySnapshot> &days);

    struct Comparison {
        QString text;
        LifeTrendComparisonDirection direction = LifeTrendComparisonDirection::unavailable;
    };
    // Unavailable without both values; stable below 0.05 (with decimals) or 0.5 (without).
    static Comparison _comparison(std::optional<double> current, int decimals, std::optional<double> previous,
                                  const QString &unit);
    // Whole minutes, from 60 in hours and minutes.
    static QString _minutesLabel(double minutes);
    // From 1000 in litres with one decimal, below that whole millilitres.
    static QString _waterLabel(double ml);
    // One decimal, "+" before a positive value.
    static QString _signed(double value);

    friend bool operator==(const LifeTrendMetricDetail &, const LifeTrendMetricDetail &) = default;
};

} // namespace vevuvi
