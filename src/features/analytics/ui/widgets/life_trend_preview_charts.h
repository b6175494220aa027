#pragma once

#include "features/analytics/domain/life_daily_snapshot.h"
#include "features/analytics/domain/life_trend_metric.h"
#include "features/analytics/domain/trend_report_period.h"

#include <QList>
#include <QWidget>

#include <functional>

class QGridLayout;

namespace vevuvi {

class AppText;
class LifeSparklineStrip;
struct LifeSparkMetric;

// The overview's first section: how many days of the range hold real data, and one sparkline
// card per metric, each a tap away from its details (also without data).
class LifeTrendPreviewCharts : public QWidget {
    Q_OBJECT
public:
    explicit LifeTrendPreviewCharts(QWidget *parent = nullptr);

    void setData(QList<LifeDailySnapshot> snapshots, TrendReportPeriod period,
                 std::function<void(LifeTrendMetric)> open);

    // The ten metrics of the strip, in order, built from the snapshots and the period.
    static QList<LifeSparkMetric> metricsFor(const QList<LifeDailySnapshot> &snapshots, TrendReportPeriod period,
                                             const QWidget *context, const std::function<void(LifeTrendMetric)> &open);
    static QString summaryBadge(int daysWithData, TrendReportPeriod period);

    QString badgeText() const;
    bool noDataBoxShown() const;
    bool badgeBesideTexts() const noexcept { return _badgeBeside; }
    LifeSparklineStrip *strip() const noexcept { return _strip; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeHeader(int width);

    QGridLayout *_header;
    QWidget *_texts;
    QWidget *_badge;
    QWidget *_noData;
    LifeSparklineStrip *_strip;
    bool _badgeBeside = true;
    bool _placed = false;
};

} // namespace vevuvi
