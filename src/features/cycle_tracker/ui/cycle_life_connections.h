#pragma once

#include "core/design_system/motion/app_async_state_switcher.h"
#include "features/cycle_tracker/domain/cycle_life_analytics.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace vevuvi {

// Texts of a life metric; numbers in ASCII digits.
QString cycleLifeMetricLabel(CycleLifeMetric metric);
QString cycleLifeMinutesText(double minutes);
QString cycleLifeMetricText(CycleLifeMetric metric, double value);
QString cycleLifeShortValue(CycleLifeMetric metric, double value);

// One metric by day of the cycle: the smallest day at the left, value labels at the left edge.
class CycleLifeMetricChart final : public QWidget {
    Q_OBJECT

public:
    static const QString tooFewText;
    struct Geometry {
        double low = 0;
        double high = 1;
        QList<QPointF> points;
        QList<double> radii;
    };
    static Geometry geometry(const QList<CycleLifeMetricPoint> &points, QSizeF size);

    explicit CycleLifeMetricChart(CycleLifeMetricSummary summary, QWidget *parent = nullptr);
    bool drawsChart() const noexcept { return _summary.points.size() >= 2; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CycleLifeMetricSummary _summary;
};

// The cycle against the rest of the user's records: linked days, personal patterns, a metric
// explorer and a note on how much data there is.
class CycleLifeConnections final : public QWidget {
    Q_OBJECT

public:
    enum class Shown { loading, empty, content };
    static QString dataQualityText(int linkedCycleCount);

    explicit CycleLifeConnections(QWidget *parent = nullptr);
    void setInputs(const std::optional<CycleLifeAnalyticsSnapshot> &snapshot, bool loading);
    void selectMetric(CycleLifeMetric metric);

    Shown shown() const noexcept { return _shown; }
    int insightTileCount() const noexcept { return _tiles; }
    bool showsNoPatternCard() const noexcept { return _noPattern; }
    std::optional<CycleLifeMetric> shownMetric() const noexcept { return _shownMetric; }
    const QString &headlineText() const noexcept { return _headline; }
    CycleLifeMetricChart *chart() const noexcept { return _chart; }
    // Holds the chart; a change of metric cross-fades (260 ms). None without content.
    AppAsyncStateSwitcher *chartSwitch() const noexcept { return _chartSwitch; }
    bool isRefreshing() const noexcept { return _refreshing; }

private:
    void render();
    QWidget *explorer(const CycleLifeAnalyticsSnapshot &s, std::optional<CycleLifeMetricSummary> &shown);
    AppAsyncStateSwitcher *chartHolder();
    void showChart(const std::optional<CycleLifeMetricSummary> &summary);

    std::optional<CycleLifeAnalyticsSnapshot> _snapshot;
    bool _loading = false;
    std::optional<CycleLifeMetric> _selected;
    QVBoxLayout *_column;
    QWidget *_body = nullptr;
    Shown _shown = Shown::empty;
    int _tiles = 0;
    bool _noPattern = false;
    bool _refreshing = false;
    std::optional<CycleLifeMetric> _shownMetric;
    QString _headline;
    CycleLifeMetricChart *_chart = nullptr;
    QPointer<AppAsyncStateSwitcher> _chartSwitch;
};

} // namespace vevuvi
