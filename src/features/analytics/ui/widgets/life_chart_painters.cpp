/*
 * Draws line, bar, spark, scatter and score charts as QWidget subclasses with hand-written
 * QPainter code. In each chart a setter ignores unchanged input, otherwise stores it and calls
 * update(); paintEvent then opens a QPainter and hands it to paintTo, which works in logical
 * pixels for whatever size it is given. The line and spark charts blur a glow, so they keep the
 * finished drawing in _layer and reuse it while _layerValid, the size and the device pixel ratio
 * still match. The line chart draws its hover mark over that layer, while the other charts redraw
 * everything on each paint. The helpers at the top and lifeValueScale are shared, so a change
 * there moves several charts at once.
 */
#include "features/analytics/ui/widgets/life_chart_painters.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace vevuvi {

namespace {

// Replaces the colour's own alpha instead of multiplying it, so a half-transparent colour passed
// with opacity 0.5 ends up at 0.5, not 0.25.
QColor at(QColor color, double opacity)
{
    color.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

void dot(QPainter &painter, QPointF centre, double radius, const QColor &color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(centre, radius, radius);
}

void ring(QPainter &painter, QPointF centre, double radius, double width, const QColor &color)
{
    QPen pen(color, width);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
}

void line(QPainter &painter, QPointF from, QPointF to, const QColor &color, double width)
{
    if (from == to)
        return; // a zero-length line draws nothing
    // Flat caps end the line exactly at its two points; a square or round cap would push grid
    // lines past the plot edge by half the pen width.
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawLine(from, to);
}

double deviceRatio(const QPainter &painter)
{
    return painter.device() ? std::max(1.0, painter.device()->devicePixelRatioF()) : 1.0;
}

// One box pass of radius r along rows (horizontal) or columns, on premultiplied ARGB, with a
// running sum per channel; `line` is scratch room for one row or column.
void boxPass(uchar *bits, qsizetype bytesPerLine, int width, int height, int radius, bool horizontal,
             std::vector<quint32> &line)
{
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    // Distance between neighbouring pixels of one line, counted in 32-bit pixels: 1 along a row,
    // or a whole scan line, padding included, down a column.
    const qsizetype step = horizontal ? 1 : bytesPerLine / 4;
    const int window = 2 * radius + 1;
    line.resize(size_t(length));
    for (int l = 0; l < lines; ++l) {
        quint32 *first =
            horizontal ? reinterpret_cast<quint32 *>(bits + l * bytesPerLine) : reinterpret_cast<quint32 *>(bits) + l;
        // Results are written back over the source, yet the window still has to subtract pixels it
        // has already passed, so the sums read from this untouched copy.
        for (int k = 0; k < length; ++k)
            line[size_t(k)] = first[k * step];
        int a = 0, r = 0, g = 0, b = 0;
        auto add = [&](int k, int sign) {
            // Positions beyond either end add nothing, which treats the outside of the image as
            // transparent.
            if (k < 0 || k >= length)
                return;
            const quint32 p = line[size_t(k)];
            a += sign * int(p >> 24);
            r += sign * int((p >> 16) & 0xff);
            g += sign * int((p >> 8) & 0xff);
            b += sign * int(p & 0xff);
        };
        // Fills the window centred on pixel 0, so the loop below can write first and slide
        // afterwards.
        for (int k = -radius; k <= radius; ++k)
            add(k, 1);
        for (int k = 0; k < length; ++k) {
            // Divides by the full window even near the ends, so the picture fades out at its
            // border. With radius 1 the values 0, 255, 0 become 85, 85, 85. Colour sums never
            // exceed the alpha sum on premultiplied input, so the result stays valid premultiplied
            // ARGB.
            first[k * step] = (quint32(a / window) << 24) | (quint32(r / window) << 16) | (quint32(g / window) << 8)
                              | quint32(b / window);
            // Moves the window one pixel on: the leftmost leaves and the next on the right enters.
            // The cost per pixel therefore does not depend on the radius.
            add(k - radius, -1);
            add(k + radius + 1, 1);
        }
    }
}

// The glow of `path`: stroked into an image with room for the blur, blurred, and drawn back at
// full size. A blur this wide hides any detail finer than half a device pixel, so the glow is
// stroked and blurred at half the device resolution, a quarter of the pixels.
void paintGlow(QPainter &painter, const QSizeF &size, double dpr, const QPainterPath &path, const QPen &pen,
               double sigma)
{
    const double scale = dpr / 2;
    // Rounds up so a partly covered last pixel still gets room; a width of 101 at ratio 1 gives
    // 50.5 and so 51 pixels.
    const QSize pixels(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)));
    if (pixels.isEmpty())
        return;
    // This is the format boxBlurImage works in, so the blur runs in place without a conversion.
    QImage glow(pixels, QImage::Format_ARGB32_Premultiplied);
    glow.fill(Qt::transparent);
    {
        // The inner block ends this painter before the blur edits the same pixels directly.
        QPainter stroke(&glow);
        stroke.setRenderHint(QPainter::Antialiasing);
        stroke.scale(scale, scale);
        stroke.strokePath(path, pen);
    }
    // Sigma arrives in logical pixels and is scaled like the path, so the glow looks equally wide
    // at any device ratio.
    boxBlurImage(glow, sigma * scale);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target is the pixel size divided by the scale, not `size`: 51 pixels at scale 0.5 cover
    // 102 units. Stretching to `size` instead would shift the glow slightly against the line drawn
    // over it.
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(pixels) / scale), glow);
    painter.restore();
}

QPen roundPen(const QColor &color, double width, bool roundJoins)
{
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, roundJoins ? Qt::RoundJoin : Qt::MiterJoin);
    return pen;
}

// An index past the end counts as not present, so a flag list shorter than its values hides the
// rest instead of reading out of bounds. The index must not be negative.
bool flag(const QList<bool> &flags, qsizetype i)
{
    return i < flags.size() && flags[i];
}

double valueAt(const QList<double> &values, qsizetype i)
{
    return i < values.size() ? values[i] : 0.0;
}

} // namespace

// Joins neighbouring points with cubics whose control points sit halfway across in x, each at the
// height of its own end. From (0,10) to (10,20) they are (5,10) and (5,20). The curve is level at
// each data point and never rises above or falls below the two values it joins. One point gives a
// path with only a moveTo, which is why callers draw a dot for that case.
QPainterPath buildSmoothPath(const QList<QPointF> &points)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF p0 = points[i - 1];
        const QPointF p1 = points[i];
        const double mx = (p0.x() + p1.x()) / 2;
        path.cubicTo(QPointF(mx, p0.y()), QPointF(mx, p1.y()), p1);
    }
    return path;
}

double LifeValueScale::fraction(double value) const
{
    // The floor on the span prevents a division by zero, and the clamp keeps values outside the
    // scale on the plot edge.
    return std::clamp((value - lower) / std::max(upper - lower, 0.0001), 0.0, 1.0);
}

LifeValueScale lifeValueScale(const QList<double> &values, const QList<bool> &present,
                              const std::optional<QList<double>> &comparisonValues,
                              const std::optional<QList<bool>> &comparisonPresent, bool startAtZero, double padFactor)
{
    // The first present value seeds both bounds; without this flag the initial zeros would drag
    // the range down to 0 for data such as 50 to 60.
    bool any = false;
    double low = 0;
    double high = 0;
    auto gather = [&](const QList<double> &series, const QList<bool> &flags) {
        for (qsizetype i = 0; i < series.size(); ++i) {
            if (!flag(flags, i))
                continue;
            const double v = series[i];
            low = any ? std::min(low, v) : v;
            high = any ? std::max(high, v) : v;
            any = true;
        }
    };
    gather(values, present);
    // Both series share one range so that their heights can be compared; a comparison without its
    // flags is left out, just as the painters do.
    if (comparisonValues && comparisonPresent)
        gather(*comparisonValues, *comparisonPresent);
    if (!any)
        return {};
    // The top is at least 1, so all-zero data lies on the baseline; negative values are later
    // clamped to the baseline by fraction().
    if (startAtZero)
        return {0, std::max(high, 1.0)};
    // Values from 2 to 6 with factor 0.12 get 0.48 on each side, so 1.52 to 6.48. If all values
    // are 3, the minimum span of 0.5 gives 2.94 to 3.06 and the line runs through the middle.
    const double pad = std::max(high - low, 0.5) * padFactor;
    return {low - pad, high + pad};
}

void boxBlurImage(QImage &image, double sigma)
{
    if (image.isNull() || sigma <= 0)
        return;
    // Averaging premultiplied channels weights colour by its alpha, so transparent pixels do not
    // darken the edges of the blur.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Three boxes of width w with w² = 12σ²/3 + 1.
    const int radius = std::max(1, int(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
    // bits() detaches shared image data first, so other QImage copies keep their pixels; the
    // pointer is fetched after the conversion because that may replace the buffer.
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    std::vector<quint32> line;
    // Three box passes in each direction come close to a Gaussian blur.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(bits, stride, image.width(), image.height(), radius, true, line);
        boxPass(bits, stride, image.width(), image.height(), radius, false, line);
    }
}

// ---- line -------------------------------------------------------------------------------

LifeLinePainter::LifeLinePainter(QWidget *parent) : QWidget(parent)
{
    // Mouse events pass through to what lies beneath, so the selected index has to be supplied
    // through the setters.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LifeLinePainter::setInput(Input input)
{
    if (input == _input)
        return;
    // Gives the new input the old selection before comparing, so any remaining difference concerns
    // the layer. A change of selection alone keeps the layer and costs just one image draw plus
    // the hover mark.
    Input withoutHover = input;
    withoutHover.selectedIndex = _input.selectedIndex;
    if (!(withoutHover == _input))
        _layerValid = false;
    _input = std::move(input);
    update();
}

void LifeLinePainter::setSelectedIndex(std::optional<int> index)
{
    if (_input.selectedIndex == index)
        return;
    // The layer stays valid because paintLayer never reads the selection.
    _input.selectedIndex = index;
    update();
}

void LifeLinePainter::setProgress(double progress)
{
    if (_input.progress == progress)
        return;
    _input.progress = progress;
    // Progress scales the point heights inside the layer, so each new value means a full render,
    // glow included.
    _layerValid = false;
    update();
}

void LifeLinePainter::setReversed(bool reversed)
{
    if (_input.reversed == reversed)
        return;
    _input.reversed = reversed;
    _layerValid = false;
    update();
}

// Gives the x position of a value; paintLayer and paintHover both use it, which keeps the hover
// line on its data point. With width 124 and 5 values the margin is 12 and the plot 100, so index
// 1 lies at 37, or at 87 when reversed. A single value sits in the centre, which also avoids
// dividing by zero.
double LifeLinePainter::xFor(int index, int count, double width, bool reversed)
{
    if (count == 1)
        return width / 2;
    const double side = count > 1 ? 12.0 : width / 2;
    const double plot = std::max(width - 2 * side, 1.0);
    const int j = reversed ? count - 1 - index : index;
    return side + j * plot / (count - 1);
}

void LifeLinePainter::paintLayer(QPainter &painter, const QSizeF &size, double dpr) const
{
    const double W = size.width();
    const double H = size.height();
    const int n = int(_input.values.size());
    const double B = H - 9;
    const double h = std::max(H - 18, 1.0);
    // With no value or just one, both ends of the grid lines fall on W / 2, and line() then draws
    // nothing, so the grid and baseline appear from two values on.
    const double s = n > 1 ? 12.0 : W / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    // At height 118 the plot is 100 high and the lines fall at 9, 34, 59, 84 and 109; the last
    // coincides with the baseline.
    for (int k = 0; k <= 4; ++k) {
        const double y = 9 + k * h / 4;
        line(painter, QPointF(s, y), QPointF(W - s, y), at(_input.color, 0.08), 1.0);
    }
    line(painter, QPointF(s, B), QPointF(W - s, B), at(_input.color, 0.13), 1.4);
    if (n == 0)
        return;
    const LifeValueScale scale = lifeValueScale(_input.values, _input.present, _input.comparisonValues,
                                                _input.comparisonPresent, _input.startAtZero, 0.12);
    // Progress multiplies the height above the baseline, so at 0 the points lie on it and at 1
    // they reach their true place.
    auto yFor = [&](double v) { return B - h * scale.fraction(v) * _input.progress; };
    auto series = [&](const QList<double> &values, const QList<bool> &flags, const QColor &color, bool primary) {
        QList<QPointF> points;
        for (int i = 0; i < n; ++i) {
            // Missing values are skipped but keep their x slot, so the curve spans the gap between
            // its neighbours.
            if (flag(flags, i))
                points.append(QPointF(xFor(i, n, W, _input.reversed), yFor(valueAt(values, i))));
        }
        if (points.isEmpty())
            return;
        if (points.size() == 1) {
            dot(painter, points.first(), primary ? 3.8 : 3.0, color);
            return;
        }
        const QPainterPath path = buildSmoothPath(points);
        if (primary) {
            QPainterPath area = path;
            // Drops to the baseline under the last point and returns under the first; this closes
            // the area in either reading direction.
            area.lineTo(points.last().x(), B);
            area.lineTo(points.first().x(), B);
            area.closeSubpath();
            QLinearGradient gradient(QPointF(0, 0), QPointF(0, B));
            gradient.setColorAt(0, at(color, 0.21));
            gradient.setColorAt(1, at(color, 0.01));
            painter.fillPath(area, gradient);
        }
        // The glow goes down before the stroke and dots so that they stay crisp on top of it.
        paintGlow(painter, size, dpr, path, roundPen(at(color, primary ? 0.20 : 0.12), primary ? 9 : 5.5, false), 8.0);
        painter.strokePath(path, roundPen(color, primary ? 3.2 : 2.2, true));
        for (const QPointF &point : points) {
            dot(painter, point, primary ? 5.6 : 4.4, at(color, 0.16));
            dot(painter, point, primary ? 3.4 : 2.6, color);
        }
    };
    series(_input.values, _input.present, _input.color, true);
    if (_input.comparisonValues && _input.comparisonPresent)
        series(*_input.comparisonValues, *_input.comparisonPresent, _input.comparisonColor, false);
}

void LifeLinePainter::paintHover(QPainter &painter, const QSizeF &size) const
{
    const int n = int(_input.values.size());
    // The selection may be stale after the values have changed, so it is checked against the
    // current count.
    if (!_input.selectedIndex || *_input.selectedIndex < 0 || *_input.selectedIndex >= n)
        return;
    const int index = *_input.selectedIndex;
    const double W = size.width();
    const double H = size.height();
    const double B = H - 9;
    const double h = std::max(H - 18, 1.0);
    const double x = xFor(index, n, W, _input.reversed);
    painter.setRenderHint(QPainter::Antialiasing);
    line(painter, QPointF(x, 9), QPointF(x, B), at(_input.color, 0.17), 1.2);
    if (flag(_input.present, index)) {
        // These arguments, including the 0.12 padding, must match those in paintLayer, or the
        // hover dot would leave the curve.
        const LifeValueScale scale = lifeValueScale(_input.values, _input.present, _input.comparisonValues,
                                                    _input.comparisonPresent, _input.startAtZero, 0.12);
        const QPointF point(x, B - h * scale.fraction(_input.values[index]) * _input.progress);
        dot(painter, point, 6.2, at(_input.color, 0.16));
        dot(painter, point, 3.4, _input.color);
    }
}

void LifeLinePainter::paintTo(QPainter &painter, const QSizeF &size) const
{
    const double dpr = deviceRatio(painter);
    if (!_layerValid || _layerSize != size || _layer.devicePixelRatio() != dpr) {
        const QSize pixels(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr)));
        // At least one pixel each way, because an empty size would give a null image that cannot
        // be painted on.
        _layer = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        // Set before the painter opens, so paintLayer can draw in logical pixels while filling the
        // full device resolution.
        _layer.setDevicePixelRatio(dpr);
        _layer.fill(Qt::transparent);
        QPainter layer(&_layer);
        paintLayer(layer, size, dpr);
        layer.end();
        _layerSize = size;
        _layerValid = true;
        // Rises only when the layer is rebuilt, so it shows whether the cache was used.
        ++_layerRenders;
    }
    painter.drawImage(QRectF(QPointF(0, 0), size), _layer);
    paintHover(painter, size);
}

void LifeLinePainter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintTo(painter, size());
}

// ---- bar --------------------------------------------------------------------------------

LifeBarPainter::LifeBarPainter(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LifeBarPainter::setInput(Input input)
{
    if (input == _input)
        return;
    _input = std::move(input);
    update();
}

void LifeBarPainter::setSelectedIndex(std::optional<int> index)
{
    if (_input.selectedIndex == index)
        return;
    _input.selectedIndex = index;
    update();
}

void LifeBarPainter::setProgress(double progress)
{
    if (_input.progress == progress)
        return;
    _input.progress = progress;
    update();
}

void LifeBarPainter::setReversed(bool reversed)
{
    if (_input.reversed == reversed)
        return;
    _input.reversed = reversed;
    update();
}

void LifeBarPainter::paintTo(QPainter &painter, const QSizeF &size) const
{
    const int n = int(_input.values.size());
    if (n == 0)
        return;
    const double W = size.width();
    const double H = size.height();
    const double B = H - 7;
    const double h = std::max(H - 15, 1.0);
    const bool second = _input.comparisonValues && _input.comparisonPresent;
    // Starting at 1 avoids dividing by zero and keeps small data small: if the largest value is
    // 0.5, its bar reaches half the height.
    double top = 1;
    for (int i = 0; i < n; ++i) {
        if (flag(_input.present, i))
            top = std::max(top, _input.values[i]);
        if (second && flag(*_input.comparisonPresent, i))
            top = std::max(top, valueAt(*_input.comparisonValues, i));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k <= 4; ++k) {
        const double y = 8 + k * h / 4;
        line(painter, QPointF(0, y), QPointF(W, y), at(_input.color, 0.07), 1.0);
    }
    // Width of the slot for one value. With W 300 and 6 values it is 50, so the first centre is
    // 25, or 275 when reversed.
    const double q = W / n;
    auto centre = [&](int i) {
        const int j = _input.reversed ? n - 1 - i : i;
        return j * q + q / 2;
    };
    // Drawn before the bars so the highlight lies behind them; it spans the grid from 8 to B and
    // is at least 12 wide even in narrow slots.
    if (_input.selectedIndex && *_input.selectedIndex >= 0 && *_input.selectedIndex < n) {
        const double bandWidth = std::max(0.82 * q, 12.0);
        const double bandHeight = H - 15;
        const QRectF band(centre(*_input.selectedIndex) - bandWidth / 2, (8 + B) / 2 - bandHeight / 2, bandWidth,
                          bandHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(at(_input.color, 0.065));
        painter.drawRoundedRect(band, 10, 10);
    }
    // A slot of 50 gives a lone bar the upper limit of 15. With a comparison the bars are 13.5
    // wide with a gap of 2.5, so their centres lie 8 to either side of the slot centre.
    const double bw = std::clamp((second ? 0.27 : 0.48) * q, 2.0, 15.0);
    const double gap = second ? std::max(0.05 * q, 2.0) : 0.0;
    auto bar = [&](const QColor &color, bool present, double x, double v) {
        if (!present)
            return;
        // A present value gets at least 2 pixels, even for zero or at progress 0, which tells it
        // apart from a missing value that draws nothing.
        const double t = std::max(h * std::clamp(v / top, 0.0, 1.0) * _input.progress, 2.0);
        const QRectF rect(x - bw / 2, B - t, bw, t);
        QPainterPath path;
        path.addRoundedRect(rect, bw / 2, bw / 2);
        painter.fillPath(path, at(color, 0.86));
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setColorAt(0, at(color, 1.0));
        gradient.setColorAt(1, at(color, 0.55));
        // Lies over the solid fill, so at the foot opacities 0.86 and 0.55 combine to about 0.94.
        painter.fillPath(path, gradient);
    };
    for (int i = 0; i < n; ++i) {
        if (second) {
            bar(_input.color, flag(_input.present, i), centre(i) - (gap + bw) / 2, _input.values[i]);
            bar(_input.comparisonColor, flag(*_input.comparisonPresent, i), centre(i) + (gap + bw) / 2,
                valueAt(*_input.comparisonValues, i));
        } else {
            bar(_input.color, flag(_input.present, i), centre(i), _input.values[i]);
        }
    }
}

void LifeBarPainter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintTo(painter, size());
}

// ---- spark ------------------------------------------------------------------------------

LifeSparkPainter::LifeSparkPainter(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LifeSparkPainter::setInput(Input input)
{
    if (input == _input)
        return;
    _input = std::move(input);
    // This input has no selection to set aside, so any change discards the layer.
    _layerValid = false;
    update();
}

void LifeSparkPainter::paintTo(QPainter &target, const QSizeF &size) const
{
    const int n = int(_input.values.size());
    if (n == 0)
        return;
    const double dpr = deviceRatio(target);
    if (_layerValid && _layerSize == size && _layer.devicePixelRatio() == dpr) {
        target.drawImage(QRectF(QPointF(0, 0), size), _layer);
        return;
    }
    const QSize pixels(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr)));
    _layer = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    _layer.setDevicePixelRatio(dpr);
    _layer.fill(Qt::transparent);
    _layerSize = size;
    _layerValid = true;
    {
        // The block closes this painter before the finished layer is drawn onto the target.
        QPainter painter(&_layer);
        painter.setRenderHint(QPainter::Antialiasing);
        const double W = size.width();
        const double H = size.height();
        const LifeValueScale scale =
            lifeValueScale(_input.values, _input.present, std::nullopt, std::nullopt, _input.startAtZero, 0.18);
        const double w = std::max(W - 8, 1.0);
        const double b = H - 4;
        line(painter, QPointF(4, b), QPointF(W - 4, b), at(_input.color, 0.16), 1.2);
        QList<QPointF> points;
        for (int i = 0; i < n; ++i) {
            if (!flag(_input.present, i))
                continue;
            const int j = _input.reversed ? n - 1 - i : i;
            // Spacing follows the full count, missing values included, so gaps keep their place in
            // time.
            const double x = n == 1 ? W / 2 : 4 + j * w / (n - 1);
            // Fraction 0 lies on the baseline and 1 at y = 5, leaving room for the dots; at height
            // 40 a fraction of 0.5 gives 20.5.
            points.append(QPointF(x, b - scale.fraction(_input.values[i]) * (b - 5)));
        }
        if (points.size() == 1) {
            dot(painter, points.first(), 2.6, _input.color);
        } else if (points.size() > 1) {
            const QPainterPath path = buildSmoothPath(points);
            paintGlow(painter, size, dpr, path, roundPen(at(_input.color, 0.16), 7, false), 5.0);
            painter.strokePath(path, roundPen(_input.color, 2.5, true));
            for (const QPointF &point : points) {
                dot(painter, point, 4.2, at(_input.color, 0.14));
                dot(painter, point, 2.5, _input.color);
            }
        }
    }
    target.drawImage(QRectF(QPointF(0, 0), size), _layer);
}

void LifeSparkPainter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintTo(painter, size());
}

// ---- scatter ----------------------------------------------------------------------------

LifeScatterPainter::LifeScatterPainter(QWidget *parent) : QWidget(parent) {}

void LifeScatterPainter::setInput(Input input)
{
    if (input == _input)
        return;
    _input = std::move(input);
    update();
}

void LifeScatterPainter::paintTo(QPainter &painter, const QSizeF &size) const
{
    const double W = size.width();
    const double H = size.height();
    const double y0 = H - 12;
    const double w = std::max(W - 20, 1.0);
    const double h = std::max(H - 20, 1.0);
    const QColor outline = _input.colorScheme.outlineVariant;
    painter.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k <= 3; ++k) {
        line(painter, QPointF(12, 8 + k * h / 3), QPointF(W - 8, 8 + k * h / 3), at(outline, 0.28), 1.0);
        line(painter, QPointF(12 + k * w / 3, 8), QPointF(12 + k * w / 3, y0), at(outline, 0.28), 1.0);
    }
    line(painter, QPointF(12, y0), QPointF(W - 8, y0), at(outline, 0.72), 1.2);
    line(painter, QPointF(12, 8), QPointF(12, y0), at(outline, 0.72), 1.2);
    // With nothing to plot, a faint ring marks the origin; returning here also protects the
    // first() calls below.
    if (!_input.showPoints || _input.points.isEmpty()) {
        ring(painter, QPointF(12, y0), 3.2, 1.3, at(_input.colorScheme.primary, 0.34));
        return;
    }
    double minX = _input.points.first().x, maxX = minX, minY = _input.points.first().y, maxY = minY;
    for (const CorrelationPoint &point : _input.points) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    const QColor secondary = _input.colorScheme.secondary;
    for (const CorrelationPoint &point : _input.points) {
        // If all points share one coordinate they are centred on that axis, which avoids 0 / 0.
        // Otherwise the range fills the plot: with x from 2 to 6 and w 100, x = 3 lands at 12 + 25
        // = 37.
        const double px = maxX == minX ? 12 + w / 2 : 12 + (point.x - minX) / (maxX - minX) * w;
        const double py = maxY == minY ? 8 + h / 2 : y0 - (point.y - minY) / (maxY - minY) * h;
        dot(painter, QPointF(px, py), 6, at(secondary, 0.14));
        dot(painter, QPointF(px, py), 3.5, at(secondary, 0.88));
    }
}

void LifeScatterPainter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintTo(painter, size());
}

// ---- mini scatter -----------------------------------------------------------------------

LifeMiniScatterPainter::LifeMiniScatterPainter(QWidget *parent) : QWidget(parent) {}

void LifeMiniScatterPainter::setInput(Input input)
{
    if (input == _input)
        return;
    _input = std::move(input);
    update();
}

void LifeMiniScatterPainter::paintTo(QPainter &painter, const QSizeF &size) const
{
    if (_input.points.isEmpty())
        return;
    double minX = _input.points.first().x, maxX = minX, minY = _input.points.first().y, maxY = minY;
    for (const LifePatternPoint &point : _input.points) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    // A near-zero span becomes 1, so equal values yield an offset of 0 and sit on the axis, not in
    // the middle as in the larger scatter chart.
    const double xSpan = maxX - minX < 0.0001 ? 1.0 : maxX - minX;
    const double ySpan = maxY - minY < 0.0001 ? 1.0 : maxY - minY;
    const double W = size.width();
    const double H = size.height();
    const double w = std::max(W - 14, 1.0);
    const double h = std::max(H - 14, 1.0);
    painter.setRenderHint(QPainter::Antialiasing);
    line(painter, QPointF(7, H - 7), QPointF(W - 7, H - 7), _input.axisColor, 1.0);
    line(painter, QPointF(7, 7), QPointF(7, H - 7), _input.axisColor, 1.0);
    for (const LifePatternPoint &point : _input.points)
        dot(painter, QPointF(7 + (point.x - minX) / xSpan * w, (H - 7) - (point.y - minY) / ySpan * h), 3.5,
            _input.pointColor);
}

void LifeMiniScatterPainter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintTo(painter, size());
}

// ---- productivity -----------------------------------------------------------------------

LifeProductivityPainter::LifeProductivityPainter(QWidget *parent) : QWidget(parent) {}

void LifeProductivityPainter::setInput(Input input)
{
    if (input == _input)
        return;
    _input = std::move(input);
    update();
}

void LifeProductivityPainter::paintTo(QPainter &painter, const QSizeF &size) const
{
    const double W = size.width();
    const double H = size.height();
    const double B = H - 10;
    const double h = std::max(H - 18, 1.0);
    const double w = std::max(W - 20, 1.0);
    const QColor primary = _input.colorScheme.primary;
    painter.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k <= 4; ++k)
        line(painter, QPointF(10, 8 + k * h / 4), QPointF(W - 10, 8 + k * h / 4),
             at(_input.colorScheme.outlineVariant, 0.28), 1.0);
    line(painter, QPointF(10, B), QPointF(W - 10, B), at(primary, 0.26), 1.4);
    const int n = int(_input.metrics.size());
    // The count is a parameter because the placeholder rings may use a different number than the
    // metrics; a single point is centred.
    auto xAt = [&](int i, int count) { return count == 1 ? W / 2 : 10 + i * w / (count - 1); };
    if (_input.hasRecordedActivity && n > 0) {
        QPainterPath path;
        for (int i = 0; i < n; ++i) {
            // Scores use a fixed scale of 0 to 100, not the data's range. At height 118 a score of
            // 75 lies at 108 - 75 = 33.
            const QPointF point(xAt(i, n), B - std::clamp(_input.metrics[i].productivityScore, 0.0, 100.0) * h / 100);
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
            dot(painter, point, 3.2, primary);
        }
        // Stroked after the loop, so the line runs over the dots; a single metric leaves just its
        // dot visible.
        painter.strokePath(path, roundPen(primary, 2.8, true));
        return;
    }
    // Without recorded activity, hollow rings on the baseline stand in for scores, one per metric
    // or seven if there are none.
    const int count = n > 0 ? n : 7;
    for (int i = 0; i < count; ++i)
        ring(painter, QPointF(xAt(i, count), B), 3, 1.2, at(primary, 0.3));
}

void LifeProductivityPainter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintTo(painter, size());
}

} // namespace vevuvi
