/*
 * Draws a rounded progress bar whose fill glides to its share. setValue() hands the clamped target
 * to `_animated`, whose value changes request repaints. paintEvent() draws shownValue(), the
 * moving value, so the picture can lag behind `_value` while the motion runs.
 */
#include "features/books/ui/books_animated_progress.h"

#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vevuvi {

BooksAnimatedProgress::BooksAnimatedProgress(double value, double thickness, QWidget *parent)
    : QWidget(parent),
      _value(std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0)),
      _thickness(std::max(minThickness, std::isnan(thickness) ? minThickness : thickness)),
      _animated(new AppAnimatedDouble(_value, std::chrono::milliseconds(durationMs), AppMotionCurves::standard(), this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(std::ceil(_thickness)));
    connect(_animated, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
}

BooksAnimatedProgress::~BooksAnimatedProgress() = default;

void BooksAnimatedProgress::setValue(double value)
{
    // NaN has to go first: std::clamp compares with `<`, which is false for NaN, and would hand it
    // on to the animation.
    if (std::isnan(value))
        value = 0;
    _value = std::clamp(value, 0.0, 1.0);
    _animated->setTarget(_value);
    update();
}

double BooksAnimatedProgress::shownValue() const
{
    return std::clamp(_animated->value(), 0.0, 1.0);
}

QSize BooksAnimatedProgress::sizeHint() const
{
    return {120, int(std::ceil(_thickness))};
}

QSize BooksAnimatedProgress::minimumSizeHint() const
{
    return {int(std::ceil(_thickness)) * 2, int(std::ceil(_thickness))};
}

void BooksAnimatedProgress::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = schemeOf(this).primary;
    const QRectF track(0, (height() - _thickness) / 2, width(), _thickness);
    const double radius = _thickness / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(color, 0.10));
    painter.drawRoundedRect(track, radius, radius);
    const double share = shownValue();
    // Without this return the minimum length below would draw a dot for a share of zero.
    if (share <= 0)
        return;
    // The filled part grows from the start edge.
    const double filled = std::max(_thickness, track.width() * share);
    // The fill is at least as long as it is thick, so its round ends stay whole: at width 200 and
    // thickness 9, a share of 0.01 gives 2, raised to 9. The outer min keeps it inside a very
    // narrow track.
    QRectF bar(track.left(), track.top(), std::min(filled, track.width()), _thickness);
    if (layoutDirection() == Qt::RightToLeft)
        bar.moveRight(track.right());
    painter.setBrush(withOpacity(color, 0.82));
    painter.drawRoundedRect(bar, radius, radius);
}

} // namespace vevuvi
