/*
 * Joins the checked state of QAbstractButton to an animated progress from 0 (off) to 1 (on). A
 * change of state gives _motion a new target, each step of the motion asks for a repaint, and
 * paintEvent() derives the thumb's place, size and colours from the progress. isChecked()
 * therefore tells the new state at once, while thumbProgress() may still be on its way.
 */
#include "core/design_system/inputs/app_switch.h"

#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>

namespace vevuvi {

namespace {

constexpr double trackWidth = 52;
constexpr double trackHeight = 32;

} // namespace

AppSwitch::AppSwitch(bool on, QWidget *parent) : QAbstractButton(parent)
{
    // Made before setChecked(), which can reach checkStateSet() and use it. It starts in the same
    // state as the button, so the first showing needs no glide.
    _motion = new AppMotionSelection(on, this);
    // Must come before setChecked(), which Qt ignores for a button that is not checkable.
    setCheckable(true);
    setChecked(on);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(_motion, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        _motion->setSelected(checked);
        update();
    });
}

double AppSwitch::thumbProgress() const
{
    return _motion->progress();
}

QSize AppSwitch::sizeHint() const
{
    // Two pixels are left around the track on each side, giving 56 by 36.
    return {int(trackWidth) + 4, int(trackHeight) + 4};
}

QRectF AppSwitch::trackRect() const
{
    return {(width() - trackWidth) / 2.0, (height() - trackHeight) / 2.0, trackWidth, trackHeight};
}

// In a widget 56 wide the track runs from 2 to 54 and the thumb's centre from 18 to 38. Half way
// it is at 28; right to left it starts at 38 and moves to 18.
QPointF AppSwitch::thumbCentre() const
{
    const QRectF track = trackRect();
    const double t = thumbProgress();
    const double startX = track.left() + trackHeight / 2.0;
    const double endX = track.right() - trackHeight / 2.0;
    // Off sits at the start of the reading direction, on at its end.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double from = rtl ? endX : startX;
    const double to = rtl ? startX : endX;
    return {from + (to - from) * t, track.center().y()};
}

// Qt calls this for setChecked(), but not for a change made within nextCheckState(); a press
// reaches _motion through toggled() instead. As this does not depend on a signal, the thumb also
// follows setChecked() while the owner blocks signals.
void AppSwitch::checkStateSet()
{
    QAbstractButton::checkStateSet();
    if (_motion)
        _motion->setSelected(isChecked());
}

// Runs for a click, not for setChecked(), which keeps the owner's changes free of the haptic.
void AppSwitch::nextCheckState()
{
    AppHaptics::play(AppHapticKind::selection);
    QAbstractButton::nextCheckState();
}

bool AppSwitch::hitButton(const QPoint &position) const
{
    return rect().contains(position);
}

void AppSwitch::paintEvent(QPaintEvent *)
{
    const AppThemeData &theme = AppTheme::of(this);
    const AppColorScheme &c = theme.colorScheme;
    const double t = thumbProgress();
    const bool enabled = isEnabled();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The border is 2 wide and drawn half outside its path, so an inset of 1 keeps it within the
    // track.
    const QRectF track = trackRect().adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(track, track.height() / 2.0, track.height() / 2.0);
    const QColor offTrack = c.surfaceContainerHighest.value_or(c.surface);
    QColor fill = lerpColor(offTrack, c.primary, t);
    QColor border = lerpColor(c.outline, c.primary, t);
    if (!enabled) {
        // Disabled colours change over at the half way point. Up to there the off track fades as t
        // grows, from full opacity at 0 to 0.56 at 0.5; past it the fill is onSurface at 0.12.
        fill = withOpacity(t > 0.5 ? c.onSurface : offTrack, t > 0.5 ? 0.12 : 0.12 + 0.88 * (1 - t));
        border = withOpacity(c.onSurface, 0.12);
    }
    painter.fillPath(shape, fill);
    painter.setPen(QPen(border, 2));
    painter.drawPath(shape);
    // Drawn before the thumb, so that the thumb lies on top; focus wins over hover when both hold.
    if (hasFocus() || underMouse()) {
        QPainterPath halo;
        const QPointF centre = thumbCentre();
        halo.addEllipse(centre, 20, 20);
        painter.fillPath(halo, hasFocus() ? theme.focusColor : theme.hoverColor);
    }

    // The thumb grows from 16 (off) to 24 (on).
    const double radius = 8 + 4 * t;
    QColor thumb = lerpColor(c.outline, c.onPrimary, t);
    if (!enabled)
        thumb = t > 0.5 ? c.surface : withOpacity(c.onSurface, 0.38);
    painter.setPen(Qt::NoPen);
    painter.setBrush(thumb);
    painter.drawEllipse(thumbCentre(), radius, radius);
}

} // namespace vevuvi
