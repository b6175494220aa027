#pragma once

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>

namespace vevuvi {

// What the trend drawing of the last intro slide draws at a progress: the line grows through
// five points as the progress goes from 0 to 1.
struct IntroTrendGeometry {
    QList<QPointF> points;   // the five points
    QList<QPointF> line;     // the stroked line
    QList<QPointF> dots;     // the marked points
    QPolygonF area;          // empty when nothing is filled
    QList<double> gridLines; // heights of the grid lines
};

IntroTrendGeometry introTrendGeometry(QSizeF canvas, double progress);

} // namespace vevuvi
