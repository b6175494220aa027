#pragma once

#include "core/design_system/cards/app_card.h"
#include "features/cycle_tracker/domain/cycle_analytics_calculator.h"

#include <QStringList>
#include <QWidget>

namespace vevuvi {

// A length in days: "—" when missing, whole numbers without a point, else one decimal place.
QString cycleDaysText(std::optional<double> days);
QString cycleDecimalText(double value);

// Six tiles that sum up the records: gaps, period length, spread and how much was logged. Two
// columns below 700 of width, three from 700.
class CycleStatisticsGrid final : public AppCard {
    Q_OBJECT

public:
    struct Tile {
        QString icon;
        QString title;
        QString value;
        QString caption;
    };
    static QList<Tile> tilesFor(const CycleAnalyticsSnapshot &analytics);
    static int columnsFor(int width) { return width >= 700 ? 3 : 2; }

    explicit CycleStatisticsGrid(const CycleAnalyticsSnapshot &analytics, QWidget *parent = nullptr);
    const QList<Tile> &tiles() const noexcept { return _tiles; }
    int columns() const noexcept { return _columns; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QList<Tile> _tiles;
    QList<QWidget *> _tileWidgets;
    QWidget *_area;
    int _columns = 2;
};

enum class CycleTrendMetric { cycleLength, periodLength };

// The line of one metric over the recent cycles, oldest at the left, with the value labels at
// the left edge. Repaints only when given another list or other colours.
class CycleTrendPlot final : public QWidget {
    Q_OBJECT

public:
    struct Value {
        DateTime date;
        double value = 0;
    };
    struct Geometry {
        double low = 0;
        double high = 2;
        QList<QPointF> points;
        QStringList labels;
    };
    static Geometry geometry(const QList<Value> &values, QSizeF size);

    explicit CycleTrendPlot(QWidget *parent = nullptr);
    void setValues(const std::shared_ptr<const QList<Value>> &values);
    void setColors(const QColor &line, const QColor &grid, const QColor &label);
    int paintCount() const noexcept { return _paints; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<const QList<Value>> _values;
    QColor _line, _grid, _label;
    int _paints = 0;
};

// The chart card of one metric: the title, the plot (or why there is none) and the latest six
// values as chips.
class CycleTrendChart final : public AppCard {
    Q_OBJECT

public:
    static QList<CycleTrendPlot::Value> valuesOf(const QList<CycleTrendPoint> &points, CycleTrendMetric metric);

    CycleTrendChart(const QList<CycleTrendPoint> &points, CycleTrendMetric metric, CycleCalendarSystem calendarSystem,
                    QWidget *parent = nullptr);
    // Null with fewer than two values.
    CycleTrendPlot *plot() const noexcept { return _plot; }
    const QString &emptyText() const noexcept { return _empty; }
    const QStringList &chips() const noexcept { return _chips; }

private:
    CycleTrendPlot *_plot = nullptr;
    QString _empty;
    QStringList _chips;
};

// A card of frequency rows: a label, a percentage, a bar and a caption per row.
class CyclePatternCard final : public AppCard {
    Q_OBJECT

public:
    struct Row {
        QString label;
        double percent = 0;
        QString caption;
    };
    CyclePatternCard(const QString &icon, const QString &title, const QString &description, const QString &emptyText,
                     QList<Row> rows, QWidget *parent = nullptr);
    const QList<Row> &rows() const noexcept { return _rows; }
    const QString &description() const noexcept { return _description; }
    // "۶۷٪": the clamped percentage rounded.
    static QString percentText(double percent);

private:
    QList<Row> _rows;
    QString _description;
};

CyclePatternCard *makeCycleSymptomFrequencyCard(const CycleAnalyticsSnapshot &analytics);
CyclePatternCard *makeCyclePainPatternCard(const CycleAnalyticsSnapshot &analytics);
CyclePatternCard *makeCycleBleedingDistributionCard(const CycleAnalyticsSnapshot &analytics);

} // namespace vevuvi
