#pragma once

#include "features/analytics/domain/life_trend_metric.h"
#include "features/analytics/domain/life_trend_metric_detail.h"
#include "features/analytics/domain/life_trend_overview.h"
#include "features/analytics/domain/trend_report_period.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QScrollArea;

namespace vevuvi {

class AnalyticsViewSource;
class AppText;
class LifeChartCardBase;

// One metric of the insights over the range the overview chose: the headline with the
// comparison and the coverage, a notice when data is thin, the large chart, the statistics, the
// range's insights and what a day without a record means. Read-only; it follows the machine's
// overview when a refresh brings another one.
class LifeTrendMetricDetailPage : public QWidget {
    Q_OBJECT

public:
    struct Banner {
        QString title;
        QString body;
        friend bool operator==(const Banner &, const Banner &) = default;
    };

    LifeTrendMetricDetailPage(std::shared_ptr<AnalyticsViewSource> analytics, LifeTrendMetric metric,
                              LifeTrendOverview overview, TrendReportPeriod period, QString periodTitle,
                              QWidget *parent = nullptr);
    ~LifeTrendMetricDetailPage() override;

    static QString metricName(LifeTrendMetric metric);
    static QString metricIcon(LifeTrendMetric metric);
    // The metric's value in its unit, in ASCII digits ("950 ml", "7.5 ساعت").
    static QString valueLabel(LifeTrendMetric metric, double value);
    static bool metricHasData(LifeTrendMetric metric, const LifeDailySnapshot &day);
    // The thin-data notice, none when the range has enough.
    static std::optional<Banner> bannerFor(LifeTrendMetric metric, int daysWithData, int totalDays,
                                           int previousDaysWithData);
    static int chartHeightFor(double width);
    static int statColumnsFor(double width);

    const LifeTrendMetricDetail &detail() const noexcept { return _detail; }
    std::optional<Banner> banner() const { return _banner; }
    bool headlineMuted() const noexcept { return _headlineMuted; }
    QString headlineText() const;
    // Left to right for a figure, the page's direction for one written in words.
    Qt::LayoutDirection headlineDirection() const;
    // The value texts of the statistics, and which of them are drawn muted.
    QStringList statValues() const;
    QList<bool> mutedStats() const;
    LifeChartCardBase *chart() const noexcept { return _chart; }
    QString dataMeaningText() const { return _meaning; }
    // How often the page was built.
    int builds() const noexcept { return _builds; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    QWidget *buildHero(QWidget *parent);
    QWidget *buildBanner(const Banner &banner, QWidget *parent);
    QWidget *buildStats(QWidget *parent);
    QWidget *buildInsights(QWidget *parent);
    QWidget *buildMeaning(QWidget *parent);
    QColor accent() const;

    std::shared_ptr<AnalyticsViewSource> _analytics;
    LifeTrendMetric _metric;
    LifeTrendOverview _overview;
    TrendReportPeriod _period;
    QString _periodTitle;
    LifeTrendMetricDetail _detail;
    std::optional<Banner> _banner;
    bool _headlineMuted = false;
    AppText *_headline = nullptr;
    QList<AppText *> _statTexts;
    LifeChartCardBase *_chart = nullptr;
    QString _meaning;
    QScrollArea *_scroll;
    int _chartHeight = 0;
    int _statColumns = 0;
    int _margin = 0;
    int _builds = 0;
};

} // namespace vevuvi
