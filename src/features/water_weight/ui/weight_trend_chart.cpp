/*
 * Draws the weight trend of a recent period, or a placeholder when that period has no entries.
 * WeightTrendChart::setData filters and sorts the entries into a shared list and hands it to the
 * canvas, which repaints when it gets another list, another unit or other colours. Painting
 * converts the weights to the unit, asks weightTrendGeometry for the places of points, trend and
 * labels, and then draws in layers from the grid up to the date labels. The geometry helpers work
 * without a painter. Entries, values, points and trend share one index order, oldest first, and
 * the drawing relies on it.
 */
#include "features/water_weight/ui/weight_trend_chart.h"

#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "features/water_weight/ui/water_painters.h"
#include "features/water_weight/ui/weight_display.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

constexpr int chartHeight = 208;

QColor at(QColor color, double opacity)
{
    color.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

// Places text by its top left corner, not its baseline. The box is one pixel wider than the
// measured advance to leave room for rounding, and save and restore keep font, pen and direction
// from leaking into later drawing.
void drawText(QPainter &painter, QPointF topLeft, const QString &text, const QFont &font, const QColor &color,
              Qt::LayoutDirection direction)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.setLayoutDirection(direction);
    const QFontMetricsF metrics(font);
    painter.drawText(QRectF(topLeft, QSizeF(metrics.horizontalAdvance(text) + 1, metrics.height())),
                     int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine), text);
    painter.restore();
}

} // namespace

int weightTrendRangeDays(WeightTrendRange range)
{
    switch (range) {
    case WeightTrendRange::sevenDays:
        return 7;
    case WeightTrendRange::thirtyDays:
        return 30;
    case WeightTrendRange::ninetyDays:
        return 90;
    }
    return 7;
}

QString weightTrendRangeLabel(WeightTrendRange range)
{
    switch (range) {
    case WeightTrendRange::sevenDays:
        return u"۷ روز"_s;
    case WeightTrendRange::thirtyDays:
        return u"۳۰ روز"_s;
    case WeightTrendRange::ninetyDays:
        return u"۳ ماه"_s;
    }
    return {};
}

QList<WeightEntry> weightEntriesForRange(const QList<WeightEntry> &entries, WeightTrendRange range, const DateTime &now)
{
    QList<WeightEntry> kept;
    if (entries.isEmpty())
        return kept;
    const DateTime today = now.toLocal();
    // The window starts at local midnight and counts today as one of its days: seven days on the
    // 10th go back six days, to the start of the 4th. Entries at that very moment are kept, and
    // there is no upper limit.
    const DateTime start = DateTime::local(today.year(), today.month(), today.day())
                               .subtract(std::chrono::hours(24 * (weightTrendRangeDays(range) - 1)));
    for (const WeightEntry &entry : entries)
        if (!entry.recordedAt.isBefore(start))
            kept.append(entry);
    // The log may come in any order, but the chart needs oldest first. A stable sort keeps entries
    // with the same time in their input order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const WeightEntry &a, const WeightEntry &b) { return a.recordedAt.isBefore(b.recordedAt); });
    return kept;
}

QList<double> weightMovingAverage(const QList<double> &values)
{
    const qsizetype n = values.size();
    // With one or two values there is nothing worth smoothing, so the trend equals the values.
    if (n < 3)
        return values;
    QList<double> trend;
    trend.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        // The window is the value and its neighbours, cut to two values at either end. For 70, 73,
        // 71 the result is 71.5, about 71.33, and 72.
        const qsizetype from = std::max<qsizetype>(0, i - 1);
        const qsizetype to = std::min(n - 1, i + 1);
        double sum = 0;
        for (qsizetype k = from; k <= to; ++k)
            sum += values[k];
        trend.append(sum / double(to - from + 1));
    }
    return trend;
}

QList<QPointF> weightPartialPoints(const QList<QPointF> &points, double fraction)
{
    if (points.size() <= 1)
        return points;
    const double f = std::clamp(fraction, 0.0, 1.0);
    // Progress is measured in segments, not in distance. With five points and a fraction of 0.6
    // the reach is 2.4: the first three points are kept, and a last one lies 0.4 of the way from
    // the third to the fourth.
    const double reach = f * double(points.size() - 1);
    const qsizetype whole = qsizetype(std::floor(reach));
    QList<QPointF> visible = points.mid(0, whole + 1);
    // At full reach all points are already in the list and points[whole + 1] would lie past the
    // end, so nothing is added.
    if (visible.size() < points.size()) {
        const double rest = reach - double(whole);
        const QPointF from = points[whole];
        const QPointF to = points[whole + 1];
        visible.append(from + (to - from) * rest);
    }
    return visible;
}

QPainterPath weightSmoothPath(const QList<QPointF> &points)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF &a = points[i - 1];
        const QPointF &b = points[i];
        // Both control points sit halfway across, at the height of their own end. The curve is
        // therefore level at each point and never swings above or below the two values it joins.
        const double middle = (a.x() + b.x()) / 2;
        path.cubicTo(QPointF(middle, a.y()), QPointF(middle, b.y()), b);
    }
    return path;
}

QList<int> weightDateLabelIndices(int count)
{
    QList<int> indices;
    if (count <= 0)
        return indices;
    // Up to three points each get a label; the general rule below would repeat an index here, such
    // as 0, 1, 1 for two points.
    if (count <= 3) {
        for (int i = 0; i < count; ++i)
            indices.append(i);
        return indices;
    }
    // Eight points give 0, 4 and 7.
    return {0, count / 2, count - 1};
}

QString weightDateLabel(const DateTime &at)
{
    const PersianDate jalali = PersianDateConverter::fromGregorian(at.toLocal());
    return StringX::toPersianDigits(QString::number(jalali.day()) + u'/' + QString::number(jalali.month()));
}

WeightTrendGeometry weightTrendGeometry(const QList<double> &values, WeightUnit unit, QSizeF size)
{
    WeightTrendGeometry g;
    // The margins leave room for the value label above and the date labels below. On a very small
    // canvas the width or height turns negative, which paintWeightTrend checks before drawing.
    g.plot = QRectF(QPointF(14, 18), QPointF(size.width() - 12, size.height() - 32));
    const qsizetype n = values.size();
    if (n == 0)
        return g;
    const auto [lowIt, highIt] = std::minmax_element(values.cbegin(), values.cend());
    const double low = *lowIt;
    const double high = *highIt;
    // The least span keeps tiny changes from filling the whole height, and it keeps the scale from
    // being zero high when all weights are equal. In kilograms, 70.0 to 70.2 is treated as a span
    // of 0.8, so the scale runs from 69.824 to 70.376.
    const double span = std::max(high - low, unit == WeightUnit::pound ? 1.8 : 0.8);
    const double margin = 0.22 * span;
    g.scaleLow = low - margin;
    g.scaleHigh = high + margin;
    // Points are spaced evenly by index, not by date. A single point goes to the middle, which
    // also avoids a division by n - 1 = 0. Larger values get a smaller y, as y grows downwards.
    const auto place = [&](qsizetype i, double v) {
        const double x =
            n == 1 ? g.plot.left() + g.plot.width() / 2 : g.plot.left() + double(i) / double(n - 1) * g.plot.width();
        const double y = g.plot.bottom() - (v - g.scaleLow) / (g.scaleHigh - g.scaleLow) * g.plot.height();
        return QPointF(x, y);
    };
    // An average never leaves the range of its values, so the trend fits the scale computed from
    // the raw weights.
    const QList<double> trend = weightMovingAverage(values);
    for (qsizetype i = 0; i < n; ++i) {
        g.points.append(place(i, values[i]));
        g.trend.append(place(i, trend[i]));
    }
    g.dateLabels = weightDateLabelIndices(int(n));
    return g;
}

void paintWeightTrend(QPainter &painter, QSizeF size, const WeightTrendInputs &inputs)
{
    if (!inputs.entries || inputs.entries->isEmpty())
        return;
    const QList<WeightEntry> &entries = *inputs.entries;
    QList<double> values;
    values.reserve(entries.size());
    // Conversion comes before the geometry, because the least span there is given in the shown
    // unit.
    for (const WeightEntry &entry : entries)
        values.append(kilogramsToUnit(entry.weightKg, inputs.unit));
    const WeightTrendGeometry g = weightTrendGeometry(values, inputs.unit, size);
    // Written as a negated comparison, so a width or height that is not a number also stops the
    // drawing.
    if (!(g.plot.width() > 0) || !(g.plot.height() > 0))
        return;
    const WeightTrendColors &c = inputs.colors;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(QPen(at(c.outlineVariant, 0.42), 1));
    for (int k = 0; k < 4; ++k) {
        const double y = g.plot.top() + g.plot.height() * k / 3.0;
        painter.drawLine(QPointF(g.plot.left(), y), QPointF(g.plot.right(), y));
    }

    // Only the smoothed line is revealed step by step; the dots and the latest value stand at the
    // raw weights.
    const QList<QPointF> visible = weightPartialPoints(g.trend, inputs.reveal);
    const QPainterPath line = weightSmoothPath(visible);
    if (visible.size() > 1) {
        QPainterPath fill = line;
        // Drops from the line's current end to the plot's bottom and back under its start, so the
        // shading grows together with the line.
        fill.lineTo(visible.last().x(), g.plot.bottom());
        fill.lineTo(visible.first().x(), g.plot.bottom());
        fill.closeSubpath();
        QLinearGradient shade(g.plot.topLeft(), g.plot.bottomLeft());
        shade.setColorAt(0, at(c.primary, 0.25));
        shade.setColorAt(0.5, at(c.secondary, 0.08));
        shade.setColorAt(1, at(c.primary, 0));
        painter.fillPath(fill, shade);
        QLinearGradient stroke(g.plot.topLeft(), g.plot.topRight());
        stroke.setColorAt(0, c.primary);
        stroke.setColorAt(1, c.secondary);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QBrush(stroke), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(line);
    }

    // With several points the dots wait until the line is complete; a lone point has no line and
    // shows as soon as the reveal leaves zero.
    const bool showDots = g.points.size() > 1 ? inputs.reveal >= 1 : inputs.reveal > 0;
    if (showDots) {
        for (qsizetype i = 0; i < g.points.size(); ++i) {
            const bool last = i == g.points.size() - 1;
            painter.setPen(Qt::NoPen);
            painter.setBrush(at(c.surface, 0.96));
            painter.drawEllipse(g.points[i], 3.2, 3.2);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(at(c.primary, last ? 0.95 : 0.48), 1.8));
            painter.drawEllipse(g.points[i], 3.2, 3.2);
        }
    }

    const QPointF latest = g.points.last();
    // Maps the sine from -1..1 to 0..1. The halo grows from radius 8 to 13 while its opacity falls
    // from 0.08 to 0, so it fades as it spreads; a pulse of 0 gives radius 10.5 and opacity 0.04.
    const double p = (std::sin(inputs.pulse) + 1) / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(at(c.primary, (1 - p) * 0.08));
    painter.drawEllipse(latest, 8 + 5 * p, 8 + 5 * p);
    painter.setBrush(c.surface);
    painter.drawEllipse(latest, 5.2, 5.2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(c.primary, 2.6));
    painter.drawEllipse(latest, 5.2, 5.2);

    // The latest value over its point, kept inside the plot.
    const QString value = weight_display::measurement(entries.last().weightKg, inputs.unit);
    const QFont valueFont = hydrationCanvasFont(10.5, 700);
    const QFontMetricsF valueMetrics(valueFont);
    const double width = valueMetrics.horizontalAdvance(value);
    const double height = valueMetrics.height();
    // Centred on the point, then pushed inside the plot. The inner max matters when the text is
    // wider than the plot: std::clamp needs an upper bound that is not below the lower one.
    const double left =
        std::clamp(latest.x() - width / 2, g.plot.left(), std::max(g.plot.left(), g.plot.right() - width));
    const double top = std::max(0.0, latest.y() - height - 12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(at(c.primary, 0.11));
    painter.drawRoundedRect(QRectF(left - 6, top - 4, width + 12, height + 8), 9, 9);
    drawText(painter, QPointF(left, top), value, valueFont, c.primary, Qt::LeftToRight);

    const QFont dateFont = hydrationCanvasFont(10, 600);
    const QFontMetricsF dateMetrics(dateFont);
    for (int index : g.dateLabels) {
        // A label index is valid for both entries and points, since the points were built from the
        // entries one for one.
        const QString label = weightDateLabel(entries[index].recordedAt);
        const double labelWidth = dateMetrics.horizontalAdvance(label);
        const double x =
            std::clamp(g.points[index].x() - labelWidth / 2, 0.0, std::max(0.0, g.plot.right() - labelWidth));
        drawText(painter, QPointF(x, g.plot.bottom() + 9), label, dateFont, at(c.muted, 0.84), Qt::RightToLeft);
    }
    painter.restore();
}

// The painting alone, so a rebuild of what stands around it does not paint it again.
class WeightTrendCanvas final : public QWidget {
public:
    WeightTrendCanvas()
    {
        setObjectName(u"weightTrendCanvas"_s);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        _inputs.colors = themeColors();
    }

    void setInputs(WeightTrendEntries entries, WeightUnit unit)
    {
        // Lists are compared by pointer, not by content, so a caller has to pass the same shared
        // list to avoid a repaint and a new one to cause it.
        if (entries == _inputs.entries && unit == _inputs.unit)
            return;
        _inputs.entries = std::move(entries);
        _inputs.unit = unit;
        update();
    }
    const WeightTrendEntries &entries() const noexcept { return _inputs.entries; }
    int paints = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
            const WeightTrendColors colors = themeColors();
            // Style and palette events can arrive without a change in these colours, and then no
            // repaint is asked for.
            if (!(colors == _inputs.colors)) {
                _inputs.colors = colors;
                update();
            }
        }
    }
    void paintEvent(QPaintEvent *) override
    {
        // The constructor read the colours before the canvas had a parent, so they are read again
        // for the actual painting.
        _inputs.colors = themeColors();
        if (!_inputs.entries || _inputs.entries->isEmpty())
            return;
        ++paints;
        QPainter painter(this);
        paintWeightTrend(painter, QSizeF(size()), _inputs);
    }

private:
    WeightTrendColors themeColors() const
    {
        const AppColorScheme &scheme = schemeOf(this);
        return {scheme.primary, scheme.secondary, scheme.outlineVariant, mutedColor(this), scheme.surface};
    }

    WeightTrendInputs _inputs;
};

WeightTrendChart::WeightTrendChart(QWidget *parent) : QWidget(parent), _canvas(new WeightTrendCanvas)
{
    setObjectName(u"weightTrendChart"_s);
    setFixedHeight(chartHeight);
    _empty = new QWidget;
    _empty->setObjectName(u"weightTrendEmpty"_s);
    auto *column = new QVBoxLayout(_empty);
    column->setSpacing(8);
    column->addStretch(1);
    auto *icon = new AppIconView(u"insights_outlined"_s, 32);
    icon->setColor(mutedColor(this));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *text = appBoldText(u"هنوز داده‌ای برای نمودار ثبت نشده"_s, TypeRole::bodyMedium);
    text->setMuted(true);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    column->addStretch(1);
    // Adding the two pages to this layout makes the chart their parent, which gives the canvas its
    // owner.
    auto *stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(_empty);
    stack->addWidget(_canvas);
    stack->setCurrentWidget(_empty);
}

void WeightTrendChart::setData(const QList<WeightEntry> &entries, WeightUnit unit, WeightTrendRange range,
                               const DateTime &now)
{
    const DateTime local = now.toLocal();
    // Local midnight in milliseconds stands for the day, so the window is computed again once the
    // date changes, even with the same log.
    const qint64 day = DateTime::local(local.year(), local.month(), local.day()).millisecondsSinceEpoch();
    WeightTrendEntries shown = _canvas->entries();
    // Comparing the data address and size is cheap and needs no look at the entries. It works
    // because _source holds an implicitly shared copy: the data stays alive, and a caller who
    // edits the list detaches to a new address.
    const bool sameSource = _source && _source->constData() == entries.constData() && _source->size() == entries.size();
    if (!shown || !sameSource || range != _range || day != _day) {
        _source = entries;
        _range = range;
        _day = day;
        shown = std::make_shared<const QList<WeightEntry>>(weightEntriesForRange(entries, range, now));
    }
    // If only the unit changed, the same list goes on to the canvas, which repaints without any
    // new filtering or sorting.
    _canvas->setInputs(shown, unit);
    static_cast<QStackedLayout *>(layout())->setCurrentWidget(shown->isEmpty() ? _empty : _canvas);
}

const WeightTrendEntries &WeightTrendChart::rangeEntries() const noexcept
{
    // Holds a null pointer until the first setData.
    return _canvas->entries();
}

bool WeightTrendChart::showsEmpty() const
{
    return static_cast<QStackedLayout *>(layout())->currentWidget() == _empty;
}

int WeightTrendChart::paintCount() const noexcept
{
    return _canvas->paints;
}

} // namespace vevuvi
