/*
 * Two building blocks of the travel screens: a plain wrapper that gives its one child the full
 * area, and a painted landscape that sits behind a header. The landscape keeps no picture between
 * paints; it draws back to front in fractions of the current size, using the theme's colours at
 * that moment. A new height or theme therefore needs only a repaint.
 */
#include "features/travel/ui/travel_parts.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vevuvi {

// The layout makes this widget the Qt parent of the child, so the child is deleted with it and
// _child is a plain, non-owning pointer. The child must not be null.
TravelEntrance::TravelEntrance(QWidget *child, QWidget *parent) : QWidget(parent), _child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

TravelHeroBackground::TravelHeroBackground(int height, double bottomRadius, QWidget *child, QWidget *parent)
    : QWidget(parent), _radius(bottomRadius)
{
    setObjectName(QStringLiteral("travelHeroBackground"));
    setFixedHeight(height);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 10, 16, 14);
    // A null child is allowed and leaves just the scenery. A real one gets the height less 24
    // pixels of margin, so 200 leaves 176.
    if (child)
        layout->addWidget(child);
}

void TravelHeroBackground::setHeroHeight(int height)
{
    setFixedHeight(height);
}

void TravelHeroBackground::paintEvent(QPaintEvent *)
{
    const AppColorScheme &scheme = schemeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    // The outline has square top corners and curved bottom ones. At 400 by 200 with a radius of
    // 28, the right curve leaves the side at (400, 172), bends towards (400, 200) and meets the
    // bottom edge at (372, 200). The clip stays set, so the later layers are cut to the same
    // corners.
    QPainterPath clip;
    clip.moveTo(r.topLeft());
    clip.lineTo(r.topRight());
    clip.lineTo(r.right(), r.bottom() - _radius);
    clip.quadTo(r.right(), r.bottom(), r.right() - _radius, r.bottom());
    clip.lineTo(r.left() + _radius, r.bottom());
    clip.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - _radius);
    clip.closeSubpath();
    p.setClipPath(clip);

    QLinearGradient wash(r.topLeft(), r.bottomRight());
    wash.setColorAt(0, withOpacity(primaryContainerColor(this), 0.95));
    wash.setColorAt(0.55, withOpacity(scheme.secondaryContainer, 0.9));
    wash.setColorAt(1, withOpacity(scheme.tertiaryContainer, 0.9));
    p.fillRect(r, wash);

    const double w = r.width();
    const double h = r.height();
    // Holds for the shapes below too: they are filled without an outline.
    p.setPen(Qt::NoPen);
    // Far ridge.
    QPainterPath ridge;
    ridge.moveTo(0, h * 0.62);
    ridge.lineTo(w * 0.18, h * 0.42);
    ridge.lineTo(w * 0.32, h * 0.56);
    ridge.lineTo(w * 0.5, h * 0.36);
    ridge.lineTo(w * 0.68, h * 0.54);
    ridge.lineTo(w * 0.84, h * 0.4);
    ridge.lineTo(w, h * 0.58);
    ridge.lineTo(w, h);
    ridge.lineTo(0, h);
    ridge.closeSubpath();
    p.setBrush(withOpacity(scheme.primary, 0.10));
    p.drawPath(ridge);
    // Nearer hills.
    QPainterPath hills;
    hills.moveTo(0, h * 0.72);
    hills.cubicTo(w * 0.2, h * 0.58, w * 0.35, h * 0.78, w * 0.55, h * 0.66);
    hills.cubicTo(w * 0.72, h * 0.56, w * 0.86, h * 0.72, w, h * 0.64);
    hills.lineTo(w, h);
    hills.lineTo(0, h);
    hills.closeSubpath();
    p.setBrush(withOpacity(scheme.secondary, 0.12));
    p.drawPath(hills);
    // Ground band across the lowest quarter.
    p.setBrush(withOpacity(scheme.tertiary, 0.10));
    p.drawRect(QRectF(0, h * 0.75, w, h * 0.25));
    // Rolling foreground.
    QPainterPath front;
    front.moveTo(0, h * 0.86);
    front.cubicTo(w * 0.25, h * 0.8, w * 0.5, h * 0.94, w * 0.75, h * 0.86);
    front.cubicTo(w * 0.88, h * 0.82, w * 0.95, h * 0.88, w, h * 0.86);
    front.lineTo(w, h);
    front.lineTo(0, h);
    front.closeSubpath();
    p.setBrush(withOpacity(scheme.primary, 0.08));
    p.drawPath(front);
    // Stars.
    p.setBrush(withOpacity(scheme.onPrimaryContainer, 0.35));
    for (const QPointF at : {QPointF(w * 0.12, h * 0.16), QPointF(w * 0.3, h * 0.1), QPointF(w * 0.7, h * 0.14),
                             QPointF(w * 0.9, h * 0.22)})
        p.drawEllipse(at, 2.2, 2.2);
    // A faint plane, tilted, near the top.
    const QPixmap plane = AppIcons::pixmap(QStringLiteral("flight_rounded"), 64,
                                           withOpacity(scheme.onPrimaryContainer, 0.12), devicePixelRatioF());
    p.save();
    // Moving the origin first makes the plane turn about its own centre; drawing the 64 pixel
    // image at -32, -32 puts its middle there. The restore undoes the tilt before the fade is
    // filled.
    p.translate(w * 0.5, h * 0.22);
    p.rotate(-8);
    p.drawPixmap(QPointF(-32, -32), plane);
    p.restore();
    // Soft fade towards the bottom.
    QLinearGradient fade(0, h * 0.6, 0, h);
    fade.setColorAt(0, Qt::transparent);
    fade.setColorAt(1, withOpacity(scheme.surface, 0.35));
    p.fillRect(r, fade);
}

} // namespace vevuvi
