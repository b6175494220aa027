/*
 * Draws a widget's rendered picture with a fade, scale, shift and optional glow. The setters store
 * a value and, if it differs, call changed(), which switches the effect on or off and refreshes
 * its area. transformFor() is shared by boundingRectFor() and draw(), so the reserved area and the
 * drawn picture follow the same geometry.
 */
#include "core/design_system/motion/app_motion_effect.h"

#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace vevuvi {

namespace {

// Box-shadow convention: a blur radius r stands for a Gaussian of sigma 0.57735 r + 0.5.
double sigmaForBlur(double blur)
{
    return blur > 0 ? blur * 0.57735 + 0.5 : 0.0;
}

void drawGlow(QPainter *painter, const QRectF &bounds, const AppMotionEffect::Glow &glow)
{
    if (glow.color.alpha() == 0)
        return;
    const double sigma = sigmaForBlur(glow.blur);
    const double radius = std::min(bounds.width(), bounds.height()) / 2.0 + glow.spread;
    // The falloff reaches two sigmas either side of the radius. For a 40 by 40 widget with blur 10
    // and no spread, sigma is 6.27 and outer 32.5: full colour up to 0.23, half at 0.61, clear at
    // 1.
    const double outer = radius + 2.0 * sigma;
    // A negative spread can shrink the circle to nothing.
    if (outer <= 0)
        return;
    QColor half = glow.color;
    half.setAlphaF(glow.color.alphaF() * 0.5f);
    QColor clear = glow.color;
    clear.setAlpha(0);
    QRadialGradient gradient(bounds.center(), outer);
    gradient.setColorAt(0.0, glow.color);
    // A wide blur on a small widget makes this position negative, hence the clamp.
    gradient.setColorAt(std::clamp((radius - 2.0 * sigma) / outer, 0.0, 1.0), glow.color);
    gradient.setColorAt(std::clamp(radius / outer, 0.0, 1.0), sigma > 0 ? half : glow.color);
    gradient.setColorAt(1.0, clear);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawEllipse(bounds.center(), outer, outer);
}

} // namespace

AppMotionEffect::AppMotionEffect(QObject *parent) : QGraphicsEffect(parent)
{
    setEnabled(false);
}

void AppMotionEffect::setOpacity(double opacity)
{
    // Clamped before comparing, so 1.2 on an opaque effect counts as no change.
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == _opacity)
        return;
    _opacity = opacity;
    changed();
}

void AppMotionEffect::setScale(double scale)
{
    if (scale == _scale)
        return;
    _scale = scale;
    changed();
}

void AppMotionEffect::setScaleOrigin(QPointF fractions)
{
    if (fractions == _origin)
        return;
    _origin = fractions;
    changed();
}

void AppMotionEffect::setOffset(QPointF offset)
{
    if (offset == _offset)
        return;
    _offset = offset;
    changed();
}

void AppMotionEffect::setGlow(std::optional<Glow> glow)
{
    if (glow == _glow)
        return;
    _glow = std::move(glow);
    changed();
}

bool AppMotionEffect::isAtRest() const
{
    // The comparisons are exact: a scale that ends at 0.9999 keeps the effect enabled, so
    // animations must land on 1.
    return _opacity >= 1.0 && _scale == 1.0 && _offset.isNull() && !_glow;
}

void AppMotionEffect::changed()
{
    // A disabled effect costs nothing: the widget paints straight to its device.
    setEnabled(!isAtRest());
    // Qt caches the bounding rectangle, so it must be told whenever a value read by
    // boundingRectFor() changes.
    updateBoundingRect();
    update();
}

QTransform AppMotionEffect::transformFor(const QRectF &bounds) const
{
    const QPointF origin(bounds.left() + bounds.width() * _origin.x(), bounds.top() + bounds.height() * _origin.y());
    QTransform t;
    // Points pass through these calls from last to first: origin to zero, scale, then back plus
    // the offset, which is therefore not scaled. For a 100 by 40 widget with origin (0.5, 0),
    // scale 0.9 and offset (0, 8), the corner (0, 0) lands on (5, 8).
    t.translate(origin.x() + _offset.x(), origin.y() + _offset.y());
    t.scale(_scale, _scale);
    t.translate(-origin.x(), -origin.y());
    return t;
}

QRectF AppMotionEffect::boundingRectFor(const QRectF &sourceRect) const
{
    QRectF shown = sourceRect;
    if (_glow) {
        // Matches the reach of drawGlow(), plus one pixel of margin. A negative spread does not
        // shrink the area.
        const double grow = std::max(0.0, _glow->spread) + 2.0 * sigmaForBlur(_glow->blur) + 1.0;
        shown.adjust(-grow, -grow, grow, grow);
    }
    // The untouched rectangle stays included, so the place the picture has moved away from is
    // covered too.
    return sourceRect.united(transformFor(sourceRect).mapRect(shown));
}

void AppMotionEffect::draw(QPainter *painter)
{
    if (isAtRest()) {
        drawSource(painter);
        return;
    }
    if (_opacity <= 0.0)
        return;
    const QRectF bounds = sourceBoundingRect(Qt::LogicalCoordinates);
    const QTransform world = painter->worldTransform();
    QPoint pixmapOffset;
    const QPixmap picture = sourcePixmap(Qt::DeviceCoordinates, &pixmapOffset, QGraphicsEffect::NoPad);
    const QTransform local = transformFor(bounds);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Multiplied, so an opacity already set on the painter is kept.
    painter->setOpacity(painter->opacity() * _opacity);
    if (_glow) {
        // The left factor applies first in Qt: move within the widget, then map to the device. The
        // glow is painted before the picture so that it lies behind.
        painter->setWorldTransform(local * world);
        drawGlow(painter, bounds, *_glow);
    }
    // With a world scale of 2 and an offset of 8, device x 100 becomes 50, then 58, then 116, so
    // the offset counts in logical pixels.
    if (!picture.isNull()) {
        // The picture is in device pixels: undo the widget's mapping, move it, map back.
        painter->setWorldTransform(world.inverted() * local * world);
        painter->drawPixmap(pixmapOffset, picture);
    }
    painter->restore();
}

} // namespace vevuvi
