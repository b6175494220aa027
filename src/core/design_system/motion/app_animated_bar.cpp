/*
 * Paints a rounded track and, over it, a fill whose length follows an animated share. New values
 * are limited to 0..1 and handed to the animated number, whose change signal triggers repaints.
 * Painting reads the number's present value, so the stored value is the goal and can differ from
 * what is on screen during a glide.
 */
#include "core/design_system/motion/app_animated_bar.h"

#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vevuvi {
namespace {

double share(double value)
{
    // NaN needs its own test: every comparison with it is false, so std::clamp would hand it back
    // unchanged.
    return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
}

} // namespace

AppAnimatedBar::AppAnimatedBar(double value, double thickness, Look look, QWidget *parent)
    : QWidget(parent),
      _look(look),
      _value(share(value)),
      _thickness(std::max(look.minThickness, std::isnan(thickness) ? look.minThickness : thickness)),
      _animated(new AppAnimatedDouble(_value, std::chrono::milliseconds(durationMs), AppMotionCurves::standard(), this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(std::ceil(_thickness)));
    connect(_animated, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
}

AppAnimatedBar::~AppAnimatedBar() = default;

void AppAnimatedBar::setValue(double value)
{
    _value = share(value);
    _animated->setTarget(_value);
    update();
}

double AppAnimatedBar::shownValue() const
{
    // Clamped again because an easing curve may leave 0..1 between its ends.
    return std::clamp(_animated->value(), 0.0, 1.0);
}

void AppAnimatedBar::setColor(std::optional<QColor> color)
{
    _color = std::move(color);
    update();
}

QColor AppAnimatedBar::effectiveColor() const
{
    return _color.value_or(schemeOf(this).primary);
}

QSize AppAnimatedBar::sizeHint() const
{
    return {120, int(std::ceil(_thickness))};
}

QSize AppAnimatedBar::minimumSizeHint() const
{
    return {int(std::ceil(_thickness)) * 2, int(std::ceil(_thickness))};
}

void AppAnimatedBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = effectiveColor();
    // The widget height is the thickness rounded up, so the track is centred in it: a thickness of
    // 4.5 gives a height of 5 and a top of 0.25.
    const QRectF track(0, (height() - _thickness) / 2, width(), _thickness);
    const double radius = _thickness / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(color, _look.trackOpacity));
    painter.drawRoundedRect(track, radius, radius);
    const double shown = shownValue();
    if (shown <= 0)
        return;
    // The fill is at least as long as it is thick, which keeps its ends round: a share of 0.01 on
    // a track 120 wide and 6 thick is drawn 6 wide, not 1.2. The cap below keeps it inside a track
    // narrower than its thickness.
    const double filled = std::max(_thickness, track.width() * shown);
    QRectF bar(track.left(), track.top(), std::min(filled, track.width()), _thickness);
    if (layoutDirection() == Qt::RightToLeft)
        bar.moveRight(track.right());
    painter.setBrush(withOpacity(color, _look.fillOpacity));
    painter.drawRoundedRect(bar, radius, radius);
}

} // namespace vevuvi
