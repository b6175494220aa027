#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "features/analytics/domain/life_daily_snapshot.h"
#include "features/analytics/domain/trend_report_period.h"

#include <QList>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace vevuvi {

class AppLookTransition;
class AppSelectionChip;
class AppText;

enum class LifeHeatmapMetric { steps, focus, activity, tasks, energy, sleep };

constexpr auto enumNameTable(LifeHeatmapMetric)
{
    return enumNames(u"steps", u"focus", u"activity", u"tasks", u"energy", u"sleep");
}

// The metric's Persian label and chip icon.
QString lifeHeatmapMetricLabel(LifeHeatmapMetric metric);
QString lifeHeatmapMetricIcon(LifeHeatmapMetric metric);

// One cell of the map: a day, or a Jalali month (mean over its recorded days, no date).
struct LifeHeatValue {
    QString label;
    double value = 0;
    bool present = false;
    std::optional<DateTime> date;
    friend bool operator==(const LifeHeatValue &, const LifeHeatValue &) = default;
};

namespace life_heatmap {

// The fill opacity of a cell: 0.18 + 0.72 r (day) or 0.12 + 0.60 r (month) when present, else
// 0.06 or 0.045, with r = value / maxValue within 0..1.
double dayCellOpacity(const LifeHeatValue &cell, double maxValue);
double monthCellOpacity(const LifeHeatValue &cell, double maxValue);
// The largest present value, at least 1.
double maxValueOf(const QList<LifeHeatValue> &cells);
// Empty places before the first day: weeks run Saturday to Friday.
int leadingBlanks(const QList<LifeHeatValue> &cells);
// How long a cell's fill and border glide to a new look.
inline constexpr std::chrono::milliseconds cellLookDuration{190};

// Seven columns, Saturday at the right whatever the ambient direction, cells 1.35 times as wide
// as high and 6 apart; a tap selects a cell.
class DayHeatGrid : public QWidget {
    Q_OBJECT
public:
    explicit DayHeatGrid(QWidget *parent = nullptr);
    void setCells(QList<LifeHeatValue> cells, double maxValue, QColor color, std::optional<int> selectedIndex);
    std::function<void(int)> onSelect;
    // The rectangle of the place at `slot` (blanks included) and of cell `index`.
    QRectF slotRect(int slot) const;
    QRectF cellRect(int index) const;
    int blanks() const noexcept { return _blanks; }
    // The cells' fills and borders, gliding to each new look.
    AppLookTransition *looks() const noexcept { return _looks; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QList<LifeHeatValue> _cells;
    double _maxValue = 1;
    QColor _color;
    std::optional<int> _selected;
    int _blanks = 0;
    AppLookTransition *_looks;
};

// The twelve months: 4 columns from 640 pixels, else 3, in the reading direction.
class YearHeatGrid : public QWidget {
    Q_OBJECT
public:
    explicit YearHeatGrid(QWidget *parent = nullptr);
    void setCells(QList<LifeHeatValue> cells, double maxValue, QColor color, bool allEmpty,
                  std::optional<int> selectedIndex, std::function<QString(double)> valueText);
    std::function<void(int)> onSelect;
    int columns() const { return width() >= 640 ? 4 : 3; }
    QRectF cellRect(int index) const;
    // The value line of a month cell.
    QString valueTextOf(int index) const;
    AppLookTransition *looks() const noexcept { return _looks; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QList<LifeHeatValue> _cells;
    double _maxValue = 1;
    QColor _color;
    bool _allEmpty = true;
    std::optional<int> _selected;
    AppLookTransition *_looks;
};

} // namespace life_heatmap

// The card "نقشه روزهای تو": one metric's days (or, for a year, its Jalali months) as cells that
// grow darker with more; a tapped cell is named in the footer.
class LifeHeatmapChart : public QWidget {
    Q_OBJECT
public:
    explicit LifeHeatmapChart(QWidget *parent = nullptr);

    // Clears the selection when the days or the period differ; the metric stays.
    void setData(QList<LifeDailySnapshot> snapshots, TrendReportPeriod period);
    void setMetric(LifeHeatmapMetric metric);
    void select(int index);

    LifeHeatmapMetric metric() const noexcept { return _metric; }
    std::optional<int> selectedIndex() const noexcept { return _selectedIndex; }
    QList<LifeHeatValue> cells() const;
    QList<LifeHeatValue> dailyValues() const;
    QList<LifeHeatValue> monthlyValues() const;
    QString formatValue(double value) const;
    QString summary(const QList<LifeHeatValue> &cells) const;
    QString footerText() const;
    QString subtitle() const;

    life_heatmap::DayHeatGrid *dayGrid() const noexcept { return _dayGrid; }
    life_heatmap::YearHeatGrid *yearGrid() const noexcept { return _yearGrid; }
    QWidget *weekdayHeader() const noexcept { return _weekdays; }
    QList<AppSelectionChip *> chips() const { return _chips; }

    static double metricValue(LifeHeatmapMetric metric, const LifeDailySnapshot &snapshot);
    static bool metricPresent(LifeHeatmapMetric metric, const LifeDailySnapshot &snapshot);

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    QList<LifeDailySnapshot> _snapshots;
    TrendReportPeriod _period = TrendReportPeriod::monthly;
    LifeHeatmapMetric _metric = LifeHeatmapMetric::steps;
    std::optional<int> _selectedIndex;
    AppText *_subtitle;
    QList<AppSelectionChip *> _chips;
    QWidget *_weekdays;
    life_heatmap::DayHeatGrid *_dayGrid;
    life_heatmap::YearHeatGrid *_yearGrid;
    AppText *_footer;
    // What the footer names: the metric's summary or a cell; a new one fades in.
    QString _footerIdentity;
};

} // namespace vevuvi
