#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "features/water_weight/domain/entities/weight_entry.h"
#include "features/water_weight/domain/entities/weight_settings.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <memory>
#include <optional>

class QPainter;

namespace vevuvi {

enum class WeightTrendRange { sevenDays, thirtyDays, ninetyDays };
constexpr auto enumNameTable(WeightTrendRange)
{
    return enumNames(u"sevenDays", u"thirtyDays", u"ninetyDays");
}
int weightTrendRangeDays(WeightTrendRange range);
QString weightTrendRangeLabel(WeightTrendRange range);

// The entries recorded on or after the range's first local midnight (today's minus the days
// before it), oldest first; later than now counts too.
QList<WeightEntry> weightEntriesForRange(const QList<WeightEntry> &entries, WeightTrendRange range,
                                         const DateTime &now);

// The range's entries, shared so that a repaint can tell a new list by identity.
using WeightTrendEntries = std::shared_ptr<const QList<WeightEntry>>;

struct WeightTrendColors {
    QColor primary;
    QColor secondary;
    QColor outlineVariant;
    QColor muted;
    QColor surface;
    friend bool operator==(const WeightTrendColors &, const WeightTrendColors &) = default;
};

struct WeightTrendInputs {
    WeightTrendEntries entries;
    WeightUnit unit = WeightUnit::kilogram;
    double reveal = 1;
    double pulse = 0;
    WeightTrendColors colors;
};

struct WeightTrendGeometry {
    QRectF plot;
    // What the plot's bottom and top edges stand for, in the display unit.
    double scaleLow = 0;
    double scaleHigh = 0;
    // The real entries and their moving average, in the same placement.
    QList<QPointF> points;
    QList<QPointF> trend;
    // Indices of the points with a date label under them, ascending.
    QList<int> dateLabels;
};

// The centred mean of three (two at the ends); the values themselves when fewer than three.
QList<double> weightMovingAverage(const QList<double> &values);
// The first floor(f × (k − 1)) + 1 points and, when not all, one between the last of them and
// the next at the remaining fraction.
QList<QPointF> weightPartialPoints(const QList<QPointF> &points, double fraction);
// Cubics with both control points at the middle x: flat at every point, never overshooting.
QPainterPath weightSmoothPath(const QList<QPointF> &points);
// Every index up to three points, else the first, the middle (n ÷ 2) and the last.
QList<int> weightDateLabelIndices(int count);
// The Jalali "day/month" of the moment, in Persian digits.
QString weightDateLabel(const DateTime &at);
WeightTrendGeometry weightTrendGeometry(const QList<double> &values, WeightUnit unit, QSizeF size);
void paintWeightTrend(QPainter &painter, QSizeF size, const WeightTrendInputs &inputs);

class WeightTrendCanvas;

// The weight of the last 7, 30 or 90 days: the painting in a layer of its own, or a note while
// the range holds no entry. Repaints only when the range's list, the unit or a colour changes.
class WeightTrendChart final : public QWidget {
    Q_OBJECT

public:
    explicit WeightTrendChart(QWidget *parent = nullptr);

    void setData(const QList<WeightEntry> &entries, WeightUnit unit, WeightTrendRange range, const DateTime &now);
    const WeightTrendEntries &rangeEntries() const noexcept;
    bool showsEmpty() const;
    int paintCount() const noexcept;

private:
    WeightTrendCanvas *_canvas;
    QWidget *_empty;
    // What the shown list was made from, held so that its storage cannot be reused by another
    // list: an unchanged input keeps its list.
    std::optional<QList<WeightEntry>> _source;
    WeightTrendRange _range = WeightTrendRange::sevenDays;
    qint64 _day = 0;
};

} // namespace vevuvi
