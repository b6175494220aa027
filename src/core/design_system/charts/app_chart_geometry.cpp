/*
 * Turns values and a plot size into points, grid lines and paths, with y growing downward. Values
 * are scaled against the largest one, or 1 if that is greater, and clamped to 0..1. The sparkline
 * takes values already scaled, as normalise returns them, and its geometry then places the label
 * cells.
 */
#include "core/design_system/charts/app_chart_geometry.h"

#include <algorithm>
#include <cmath>

namespace vevuvi {

namespace {

// A value that is not a number (or infinite) is drawn as zero rather than breaking the path.
double finite(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

} // namespace

AppChartGeometry::WeeklyLine AppChartGeometry::weeklyLine(const QList<double> &values, const QSizeF &size)
{
    const double w = size.width();
    const double h = size.height();
    const auto n = values.size();
    WeeklyLine g;
    // Half of one value's share of the width: 7 values over 280 give an inset of 20 and points 40
    // apart, from 20 to 260.
    g.inset = n >= 2 ? w / (2.0 * double(n)) : 14.0;
    g.baselineY = h - 12.0;
    g.gridHeight = std::max(h - 22.0, 1.0);
    g.usableWidth = std::max(w - 2.0 * g.inset, 1.0);
    // Starting at 1 avoids dividing by zero and keeps small values low: a maximum of 0.5 reaches
    // half the height.
    g.scaleMax = 1.0;
    for (double v : values)
        g.scaleMax = std::max(g.scaleMax, finite(v));
    for (int k = 0; k <= 3; ++k)
        g.gridYs.append(10.0 + k * g.gridHeight / 3.0);
    for (qsizetype i = 0; i < n; ++i) {
        // A single value sits in the middle, which also avoids dividing by n - 1 = 0.
        const double x = n == 1 ? w / 2.0 : g.inset + double(i) * g.usableWidth / double(n - 1);
        // The largest value stays 6 below the top grid line: at height 120 the baseline is 108 and
        // the peak 16, with the line at 10.
        const double y = g.baselineY - std::clamp(finite(values[i]) / g.scaleMax, 0.0, 1.0) * (g.gridHeight - 6.0);
        g.points.append(QPointF(x, y));
    }
    return g;
}

// For example 2, 4, 1 become 0.5, 1, 0.25; a negative value becomes 0.
QList<double> AppChartGeometry::normalise(const QList<double> &values)
{
    double top = 1.0;
    for (double v : values)
        top = std::max(top, finite(v));
    QList<double> out;
    out.reserve(values.size());
    for (double v : values)
        out.append(std::clamp(finite(v) / top, 0.0, 1.0));
    return out;
}

AppChartGeometry::Sparkline AppChartGeometry::sparkline(const QList<double> &normalised, const QSizeF &size)
{
    const double w = size.width();
    const double h = size.height();
    const auto n = normalised.size();
    Sparkline g;
    g.baselineY = h - 22.0;
    g.plotHeight = std::max(g.baselineY - 7.0, 1.0);
    g.usableWidth = std::max(w - 18.0, 1.0);
    for (int k = 0; k <= 2; ++k)
        g.gridYs.append(7.0 + k * g.plotHeight / 2.0);
    for (qsizetype i = 0; i < n; ++i) {
        const double x = n == 1 ? w / 2.0 : 9.0 + double(i) * g.usableWidth / double(n - 1);
        g.points.append(QPointF(x, g.baselineY - std::clamp(finite(normalised[i]), 0.0, 1.0) * g.plotHeight));
    }
    if (g.points.isEmpty())
        return g;
    g.curve.moveTo(g.points.first());
    for (qsizetype i = 1; i < g.points.size(); ++i) {
        const QPointF &a = g.points[i - 1];
        const QPointF &b = g.points[i];
        // Both control points lie halfway across, each at the height of its own end, so the curve
        // is level at every point and never overshoots the values.
        const double mid = (a.x() + b.x()) / 2.0;
        g.curve.cubicTo(QPointF(mid, a.y()), QPointF(mid, b.y()), b);
    }
    // The area is the curve closed down to the baseline.
    g.area = g.curve;
    g.area.lineTo(g.points.last().x(), g.baselineY);
    g.area.lineTo(g.points.first().x(), g.baselineY);
    g.area.closeSubpath();
    return g;
}

QList<QRectF> AppChartGeometry::sparklineLabelCells(const Sparkline &geometry, qsizetype count, const QSizeF &size)
{
    QList<QRectF> cells;
    if (count <= 0)
        return cells;
    const double share = size.width() / double(count);
    // Cells are centred under the points when the counts match, so the first may start left of 0;
    // otherwise the width is split evenly, with 4 cells over 200 centred at 25, 75, 125 and 175.
    const bool underPoints = geometry.points.size() == count;
    const double top = geometry.baselineY + 4.0;
    for (qsizetype i = 0; i < count; ++i) {
        const double centre = underPoints ? geometry.points[i].x() : share * (double(i) + 0.5);
        cells.append(QRectF(centre - share / 2.0, top, share, size.height() - top));
    }
    return cells;
}

} // namespace vevuvi
