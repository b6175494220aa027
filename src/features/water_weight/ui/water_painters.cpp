/*
 * Paints the trend chart, the reservoir and the small glass from plain input structs, and works
 * out the positions they share with other code. The trend is painted in two steps:
 * hydrationTrendGeometry turns totals into points, markers and label indices, then the painter
 * draws them from back to front. The tank and glass painters fill a clipped shape with water, then
 * lift the clip to draw the outlines. The public painters save the painter's state and restore it,
 * and they draw in coordinates that start at 0, 0 with y growing downwards.
 */
#include "features/water_weight/ui/water_painters.h"

#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/design_system/typography/typography_tokens.h"
#include "core/extensions/ltr_measurement.h"
#include "core/extensions/string_x.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

constexpr double pi = std::numbers::pi;

// Replaces the colour's alpha instead of scaling it, so a colour that has been through here once
// loses its first opacity on a second call.
QColor at(QColor color, double opacity)
{
    color.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

QString wholeMl(double ml)
{
    return ltrMeasurement(StringX::toPersianDigits(QString::number(std::round(ml), 'f', 0)), u"ml"_s);
}

// The height is the font's line height, not that of the glyphs, so labels in one font line up
// whatever their digits.
QSizeF textSize(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

// Takes the top left corner rather than a baseline. The rectangle is a pixel wider than the
// measured text, which leaves room for rounding, and the painter's own font, pen and direction
// come back afterwards.
void drawText(QPainter &painter, QPointF topLeft, const QString &text, const QFont &font, const QColor &color,
              Qt::LayoutDirection direction)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.setLayoutDirection(direction);
    const QSizeF size = textSize(font, text);
    painter.drawText(QRectF(topLeft, QSizeF(size.width() + 1, size.height())),
                     int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine), text);
    painter.restore();
}

// A closed shape from the plot's bottom up through the points and back down.
QPainterPath polyline(const QList<QPointF> &points)
{
    // The path is left open and runs through the points alone: the trend painter strokes it as it
    // is and closes a copy of it for the area. A single point gives just a move, which draws no
    // line, so that day shows by its marker.
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    return path;
}

void drawWave(QPainter &painter, const QRectF &rect, double fill, const QColor &color, double amplitude, double phase,
              double drop)
{
    // The level is measured up from the bottom: a fill of 0.5 in a rectangle 192 high puts it 96
    // above the bottom, and a positive `drop` lowers it. The caller has to keep `fill` within 0 to
    // 1.
    const double level = rect.bottom() - rect.height() * fill + drop;
    QPainterPath path;
    path.moveTo(rect.left(), rect.bottom());
    path.lineTo(rect.left(), level);
    for (int k = 0; k <= 72; ++k) {
        const double t = double(k) / 72.0;
        // The sine runs through 2.2 pi, which is 1.1 waves across the width, in 72 straight
        // pieces. Changing the phase moves the wave sideways.
        path.lineTo(rect.left() + rect.width() * t, level + amplitude * std::sin(t * 2.2 * pi + phase));
    }
    path.lineTo(rect.right(), rect.bottom());
    path.closeSubpath();
    // Starts at the crests, which stand one amplitude above the level.
    QLinearGradient gradient(0, level - amplitude, 0, rect.bottom());
    gradient.setColorAt(0, at(color, 0.76));
    gradient.setColorAt(1, color);
    painter.fillPath(path, gradient);
}

} // namespace

QFont hydrationCanvasFont(double pixelSize, int weight)
{
    // Has to come before the family is used, so that the bundled fonts are there to be matched.
    TypographyTokens::ensureFontsLoaded();
    QFont font(TypographyTokens::fontFamily());
    // One logical pixel is 0.75 pt at 96 dpi; point sizes keep the fraction.
    font.setPointSizeF(pixelSize * 0.75);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Thins the markers as the range grows: all days for 7, every third for 30, every seventh for 90.
int hydrationMarkerStep(int count)
{
    if (count <= 7)
        return 1;
    if (count <= 30)
        return 3;
    return 7;
}

QList<int> hydrationDateLabelIndices(int count)
{
    QList<int> indices;
    if (count <= 0)
        return indices;
    // First, middle and last day: 7 days give 0, 3 and 6, and 90 give 0, 44 and 89. Short lists
    // repeat an index, which is dropped, so 2 days give 0 and 1, and one day gives 0.
    for (int index : {0, (count - 1) / 2, count - 1})
        if (!indices.contains(index))
            indices.append(index);
    return indices;
}

QString hydrationDateLabel(const DateTime &startDate, int index)
{
    const DateTime day = startDate.add(std::chrono::hours(24 * index));
    const PersianDate jalali = PersianDateConverter::fromGregorian(day);
    return StringX::toPersianDigits(QString::number(jalali.day()) + u'/' + QString::number(jalali.month()));
}

HydrationTrendGeometry hydrationTrendGeometry(const QList<double> &values, double goalMl, QSizeF size)
{
    HydrationTrendGeometry geometry;
    // The margins hold the labels: the last value above the plot and the dates below it. At a
    // height of 164 the plot runs from 24 to 136.
    const QRectF plot(QPointF(12, 24), QPointF(size.width() - 12, size.height() - 28));
    // A widget too small for the margins gets a geometry with an empty plot, which the painter
    // takes as a sign to draw nothing.
    if (!(plot.width() > 0) || !(plot.height() > 0))
        return geometry;
    geometry.plot = plot;
    double top = goalMl;
    for (double value : values)
        top = std::max(top, value);
    // With no goal and no water the scale still needs a height above zero, since yOf divides by
    // it.
    if (!(top > 0))
        top = 1000;
    // Leaves 12 percent of headroom. A goal of 2000 with a best day of 2500 gives a scale of 2800,
    // so the goal line lies at about 71 percent of the plot's height.
    geometry.scaleTopMl = top * 1.12;
    const auto yOf = [&](double ml) {
        return plot.bottom() - std::clamp(ml / geometry.scaleTopMl, 0.0, 1.0) * plot.height();
    };
    if (goalMl > 0)
        geometry.goalY = yOf(goalMl);
    const qsizetype n = values.size();
    const int step = hydrationMarkerStep(int(n));
    for (qsizetype i = 0; i < n; ++i) {
        // A single day stands in the middle; the general formula would divide by zero for it.
        const double x = n == 1 ? plot.center().x() : plot.left() + double(i) / double(n - 1) * plot.width();
        geometry.points.append(QPointF(x, yOf(values[i])));
        // Days without water get a marker even between steps. For 30 days the steps are 0, 3 and
        // so on to 27, and the last day, 29, is added by its own test.
        if (i == 0 || i == n - 1 || i % step == 0 || values[i] == 0)
            geometry.markers.append(int(i));
    }
    geometry.dateLabels = hydrationDateLabelIndices(int(n));
    return geometry;
}

void paintHydrationTrend(QPainter &painter, QSizeF size, const HydrationTrendInputs &inputs)
{
    if (!inputs.values || inputs.values->isEmpty())
        return;
    const QList<double> &values = *inputs.values;
    const HydrationTrendGeometry g = hydrationTrendGeometry(values, inputs.goalMl, size);
    if (g.plot.isEmpty())
        return;
    const HydrationTrendColors &c = inputs.colors;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(QPen(at(c.outlineVariant, 0.38), 1));
    for (double share : {0.0, 1.0 / 3.0, 2.0 / 3.0, 1.0}) {
        const double y = g.plot.top() + share * g.plot.height();
        painter.drawLine(QPointF(g.plot.left(), y), QPointF(g.plot.right(), y));
    }

    if (g.goalY) {
        QPen dashed(at(c.secondary, 0.62), 1.2);
        // Qt counts dashes in pen widths, so dividing by the width of 1.2 gives dashes of 5 pixels
        // and gaps of 4.
        dashed.setDashPattern({5 / 1.2, 4 / 1.2});
        painter.setPen(dashed);
        painter.drawLine(QPointF(g.plot.left(), *g.goalY), QPointF(g.plot.right(), *g.goalY));
        const QFont font = hydrationCanvasFont(9.5, 700);
        const QString label = wholeMl(inputs.goalMl);
        const QSizeF box = textSize(font, label);
        drawText(painter, QPointF(g.plot.right() - box.width(), std::max(0.0, *g.goalY - 16)), label, font, c.secondary,
                 Qt::LeftToRight);
    }

    const QPainterPath line = polyline(g.points);
    // Closes a copy along the plot's bottom, so the stroke below follows the trend and not the
    // sides of the area.
    QPainterPath area = line;
    area.lineTo(g.points.last().x(), g.plot.bottom());
    area.lineTo(g.points.first().x(), g.plot.bottom());
    area.closeSubpath();
    QLinearGradient fade(0, g.plot.top(), 0, g.plot.bottom());
    fade.setColorAt(0, at(c.primary, 0.22));
    fade.setColorAt(1, at(c.primary, 0.02));
    painter.fillPath(area, fade);
    QPen stroke(c.primary, 2.4);
    stroke.setJoinStyle(Qt::RoundJoin);
    stroke.setCapStyle(Qt::RoundCap);
    painter.setPen(stroke);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);

    painter.setPen(QPen(at(c.primary, 0.82), 1.5));
    // The markers are drawn after the line and filled with the surface colour, so they cover the
    // line and look like rings.
    painter.setBrush(c.surface);
    for (int index : g.markers)
        painter.drawEllipse(g.points[index], 2.7, 2.7);

    {
        const QFont font = hydrationCanvasFont(10, 700);
        const QString label = wholeMl(values.last());
        const QSizeF box = textSize(font, label);
        const QPointF last = g.points.last();
        const double right = g.plot.right() - box.width();
        // std::clamp needs its lower bound not to exceed the upper one, hence the min for a label
        // wider than the plot. At a width of 300 a label 40 wide ends at the plot's right edge,
        // with x at 248.
        const double x = std::clamp(last.x() - box.width(), std::min(12.0, right), right);
        drawText(painter, QPointF(x, std::max(1.0, last.y() - box.height() - 7)), label, font, c.primary,
                 Qt::LeftToRight);
    }

    const QFont dateFont = hydrationCanvasFont(9.5, 600);
    for (int index : g.dateLabels) {
        const QString label = hydrationDateLabel(inputs.startDate, index);
        const QSizeF box = textSize(dateFont, label);
        const double right = g.plot.right() - box.width();
        // Centred under its day, then pushed inside. At a width of 300 a label 30 wide would start
        // at -3 for the first day and 273 for the last; it starts at 0 and 258.
        const double x = std::clamp(g.points[index].x() - box.width() / 2, std::min(0.0, right), right);
        drawText(painter, QPointF(x, g.plot.bottom() + 7), label, dateFont, at(c.muted, 0.88), Qt::RightToLeft);
    }
    painter.restore();
}

QRectF reservoirTank(QSizeF size)
{
    return QRectF(QPointF(6, 4), QPointF(size.width() - 6, size.height() - 4));
}

double reservoirCornerRadius(QSizeF size)
{
    // A quarter of the width, nearly, up to a limit: 150 wide gives 36, while 200 would give 48
    // and gets 46.
    return std::min(size.width() * 0.24, 46.0);
}

std::optional<double> reservoirWaveLevel(QSizeF size, double fill, double drop)
{
    if (!(fill > 0.001))
        return std::nullopt;
    // The inset and the 0.001 threshold have to match those in paintReservoir, or this level would
    // part from the painted water. At a height of 208 and half full, the inner box runs from 8 to
    // 200 and the level is 104.
    const QRectF inner = reservoirTank(size).adjusted(4, 4, -4, -4);
    return inner.bottom() - inner.height() * std::clamp(fill, 0.0, 1.0) + drop;
}

void paintReservoir(QPainter &painter, QSizeF size, const ReservoirInputs &in)
{
    const QRectF tank = reservoirTank(size);
    if (tank.width() <= 0 || tank.height() <= 0)
        return;
    const double radius = reservoirCornerRadius(size);
    const double fill = std::clamp(in.fill, 0.0, 1.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.addRoundedRect(tank, radius, radius);

    // A soft shadow: a few widening, fading copies of the tank below it.
    const double shadowOpacity = in.dark ? 0.18 : 0.07;
    for (int ring = 6; ring >= 1; --ring) {
        const double spread = ring * 3.0;
        QPainterPath shadow;
        shadow.addRoundedRect(tank.translated(0, 8).adjusted(-spread / 2, -spread / 2, spread / 2, spread / 2),
                              radius + spread / 2, radius + spread / 2);
        // Painted from the widest ring to the tightest, each a little stronger. The factors (7 -
        // ring) / 3.5 add up to 6, so before rounding down the opacities of the rings add up to
        // `shadowOpacity`.
        painter.fillPath(shadow, QColor(0, 0, 0, int(255 * shadowOpacity / 6.0 * (7 - ring) / 3.5)));
    }

    QLinearGradient bodyFill(tank.topLeft(), tank.bottomRight());
    bodyFill.setColorAt(0, at(in.surface, in.dark ? 0.52 : 0.78));
    bodyFill.setColorAt(1, at(in.surface, in.dark ? 0.24 : 0.48));
    painter.fillPath(body, bodyFill);

    QPainterPath clip;
    // The clip lies one pixel inside the box the waves fill, so the water reaches the clip's edge
    // without a gap and takes on its round corners.
    const QRectF clipRect = tank.adjusted(5, 5, -5, -5);
    const double clipRadius = std::max(0.0, radius - 5);
    clip.addRoundedRect(clipRect, clipRadius, clipRadius);
    painter.setClipPath(clip);
    if (fill > 0.001) {
        const QRectF inner = tank.adjusted(4, 4, -4, -4);
        // The back wave goes first: paler, flatter, 3.5 lower and shifted in phase, so its crests
        // show apart from those of the front wave painted over it.
        drawWave(painter, inner, fill, at(in.secondary, in.dark ? 0.42 : 0.34), 4.2, in.phase + 0.85 * pi, 3.5);
        drawWave(painter, inner, fill, at(in.primary, in.dark ? 0.70 : 0.64), 6, in.phase, 0);
    }
    // These are the tank's width and height, and the 6 and 4 below its corner. They repeat the
    // margins of reservoirTank and have to change with them.
    const double w = size.width() - 12;
    const double h = size.height() - 8;
    const QRectF highlight(6 + 0.12 * w, 4 + 0.08 * h, 0.22 * w, 0.58 * h);
    QLinearGradient shine(highlight.topLeft(), highlight.bottomLeft());
    shine.setColorAt(0, QColor(255, 255, 255, int(255 * (in.dark ? 0.13 : 0.34))));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawEllipse(highlight);
    // The outline and the rim lie outside the clip and would be cut away if it stayed on.
    painter.setClipping(false);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(at(in.outlineVariant, in.dark ? 0.72 : 0.62), 1.4));
    painter.drawPath(body);
    const QRectF rim = tank.adjusted(4, 4, -4, -4);
    painter.setPen(QPen(QColor(255, 255, 255, int(255 * (in.dark ? 0.10 : 0.58))), 1));
    painter.drawRoundedRect(rim, std::max(0.0, radius - 4), std::max(0.0, radius - 4));
    painter.restore();
}

std::optional<double> miniGlassWaterTop(QSizeF size, double fill)
{
    if (!(fill > 0.001))
        return std::nullopt;
    // A full glass reaches the rim at 3 and an empty one ends at the base, 4 above the bottom. At
    // a height of 47 and half full, the top is at 23.
    return size.height() - 4 - (size.height() - 7) * std::clamp(fill, 0.0, 1.0);
}

void paintMiniGlass(QPainter &painter, QSizeF size, const MiniGlassInputs &in)
{
    const double W = size.width();
    const double H = size.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath glass;
    glass.moveTo(0.12 * W, 3);
    glass.lineTo(0.88 * W, 3);
    glass.lineTo(0.76 * W, H - 4);
    glass.quadTo(0.5 * W, H + 1, 0.24 * W, H - 4);
    glass.closeSubpath();
    painter.fillPath(glass, at(in.surfaceHighest, 0.44));

    painter.setClipPath(glass);
    if (const std::optional<double> top = miniGlassWaterTop(size, in.fill)) {
        // Reaches 3 below the base corners, because the curved bottom dips to 1.5 above the lower
        // edge. The clip cuts this plain rectangle to the slanted sides.
        const QRectF water(QPointF(0, *top), QPointF(W, H - 4 + 3));
        QLinearGradient gradient(water.topLeft(), water.bottomLeft());
        gradient.setColorAt(0, at(in.primary, 0.60));
        gradient.setColorAt(0.5, at(in.secondary, 0.78));
        gradient.setColorAt(1, at(in.primary, 0.92));
        painter.fillRect(water, gradient);
        painter.setPen(QPen(at(in.primary, 0.95), 1.5));
        painter.drawLine(QPointF(0.18 * W, *top), QPointF(0.82 * W, *top));
    }
    painter.setPen(QPen(QColor(255, 255, 255, int(255 * 0.48)), 1.2));
    painter.drawLine(QPointF(0.3 * W, 9), QPointF(0.34 * W, 0.66 * H));
    // Lifted before the outline, which is centred on the glass's edge and would lose its outer
    // half; the rim line is also wider than the glass.
    painter.setClipping(false);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(at(in.outline, 0.78), 1.8));
    painter.drawPath(glass);
    painter.setPen(QPen(at(in.outline, 0.92), 2.2));
    painter.drawLine(QPointF(0.1 * W, 3), QPointF(0.9 * W, 3));
    painter.restore();
}

} // namespace vevuvi
