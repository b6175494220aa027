/*
 * Works out the trend drawing for one canvas size and progress as plain points, without painting
 * or keeping state: five fixed fractions are scaled into the canvas, and the line, its fill and
 * its dots are derived from them.
 */
#include "features/product_intro/ui/widgets/intro_trend_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vevuvi {

IntroTrendGeometry introTrendGeometry(QSizeF canvas, double progress)
{
    static constexpr std::array<std::pair<double, double>, 5> fractions{
        {{0.08, 0.72}, {0.27, 0.56}, {0.45, 0.64}, {0.63, 0.38}, {0.82, 0.28}}};
    const double w = canvas.width();
    const double h = canvas.height();
    const double p = std::clamp(progress, 0.0, 1.0);
    IntroTrendGeometry g;
    g.gridLines = {h / 4, h * 2 / 4, h * 3 / 4};
    for (const auto &[fx, fy] : fractions)
        g.points << QPointF(fx * (w - 48) + 24, fy * (h - 54) + 18);

    // Four segments join the five points: d counts the finished ones and rest is the drawn share
    // of the next. At p = 0.6, s is 2.4, so the line runs through points 0 to 2 and 40 % of the
    // way to point 3.
    const double s = 4 * p;
    const int d = std::min(4, int(std::floor(s)));
    const double rest = s - d;
    g.line << g.points[0];
    for (int i = 1; i <= d; ++i)
        g.line << g.points[i];
    if (d < 4)
        g.line << g.points[d] + (g.points[d + 1] - g.points[d]) * rest;

    if (p > 0.02) {
        g.area = QPolygonF(g.line);
        const double endX = d < 4 ? g.points[d + 1].x() : g.points[4].x();
        g.area << QPointF(endX, h - 24) << QPointF(g.points[0].x(), h - 24);
    }
    for (int i = 0; i <= d; ++i)
        g.dots << g.points[i];
    if (d < 4 && rest > 0.08)
        g.dots << g.points[d + 1];
    return g;
}

} // namespace vevuvi
