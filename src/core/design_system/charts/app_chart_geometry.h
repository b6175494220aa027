#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace vevuvi {

// Where the two chart painters put their lines and points, in plot coordinates. A value
// that is not finite is drawn as zero.
struct AppChartGeometry {
    // The weekly line chart on a plot of `size` (w × h) with n values.
    struct WeeklyLine {
        double inset = 14;      // b: w / (2n) for n ≥ 2, else 14
        double baselineY = 0;   // y0 = h − 12
        double gridHeight = 1;  // G = max(h − 22, 1)
        double usableWidth = 1; // W = max(w − 2b, 1)
        double scaleMax = 1;    // M = max(values, 1)
        QList<double> gridYs;   // 10 + k × G / 3, k = 0 … 3
        QList<QPointF> points;
    };
    static WeeklyLine weeklyLine(const QList<double> &values, const QSizeF &size);

    // The quick-trend sparkline on a plot of `size` with n values already scaled to 0 … 1.
    struct Sparkline {
        double baselineY = 0;   // y0 = h − 22
        double plotHeight = 1;  // P = max(y0 − 7, 1)
        double usableWidth = 1; // U = max(w − 18, 1)
        QList<double> gridYs;   // 7 + k × P / 2, k = 0 … 2
        QList<QPointF> points;
        // Through the points, each step a cubic whose controls sit at the pair's mid x.
        QPainterPath curve;
        // The curve closed down to the baseline.
        QPainterPath area;
    };
    static Sparkline sparkline(const QList<double> &normalised, const QSizeF &size);
    // The cells of `count` labels along the sparkline's bottom edge, each an equal share of the
    // width, centred under its point when there is one point per label (equal shares alone
    // put the end labels half a share inside the end points), else side by side.
    static QList<QRectF> sparklineLabelCells(const Sparkline &geometry, qsizetype count, const QSizeF &size);
    // Each value over max(largest, 1), kept within 0 … 1.
    static QList<double> normalise(const QList<double> &values);
};

} // namespace vevuvi
