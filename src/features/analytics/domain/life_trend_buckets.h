#pragma once

#include "features/analytics/domain/life_daily_snapshot.h"
#include "features/analytics/domain/trend_report_period.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vevuvi {

// One bar or point of a chart: its axis text, its tooltip and its days, oldest first.
struct LifeTrendBucket {
    // Possibly empty.
    QString label;
    QString tooltip;
    QList<LifeDailySnapshot> snapshots;

    friend bool operator==(const LifeTrendBucket &, const LifeTrendBucket &) = default;
};

// A series folded per bucket, with whether each bucket had a qualifying day; a bucket without
// one holds 0.0 and false.
struct LifeTrendSeries {
    QList<double> values;
    QList<bool> present;

    friend bool operator==(const LifeTrendSeries &, const LifeTrendSeries &) = default;
};

// The daily snapshots of a report period grouped into the buckets of one chart: a day each for
// weekly and monthly periods, a Saturday-based week each for a quarter, a Jalali month each for a
// year. Labels and tooltips use ASCII digits. Every series has one entry per bucket, in order.
class LifeTrendBuckets {
public:
    using Selector = std::function<double(const LifeDailySnapshot &)>;
    using Predicate = std::function<bool(const LifeDailySnapshot &)>;

    LifeTrendBuckets() = default;

    static LifeTrendBuckets from(const QList<LifeDailySnapshot> &snapshots, TrendReportPeriod period);

    const QList<LifeTrendBucket> &buckets() const noexcept { return _buckets; }
    bool isEmpty() const noexcept { return _buckets.isEmpty(); }

    QStringList labels() const;
    QStringList tooltipLabels() const;
    // The selector's values summed over each bucket.
    QList<double> sum(const Selector &selector) const;
    // Whether any day of each bucket passes the test.
    QList<bool> present(const Predicate &predicate) const;
    // The selector's value on the latest day of each bucket that passes the test.
    LifeTrendSeries lastPresent(const Predicate &predicate, const Selector &selector) const;
    // The mean of the selector over the days of each bucket that pass the test.
    LifeTrendSeries averagePresent(const Predicate &predicate, const Selector &selector) const;

    friend bool operator==(const LifeTrendBuckets &, const LifeTrendBuckets &) = default;

private:
    explicit LifeTrendBuckets(QList<LifeTrendBucket> buckets) : _buckets(std::move(buckets)) {}

    QList<LifeTrendBucket> _buckets;
};

} // namespace vevuvi
