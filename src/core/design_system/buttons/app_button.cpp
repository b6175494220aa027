/*
 * Paints and runs a push button whose label cross-fades to a spinning ring while it loads. The
 * action and the loading flag together decide the enabled state, which is recomputed whenever
 * either changes. Fade, hover and spin are plain numbers that animations write and the paint code
 * reads, each step asking for a repaint. The spin runs only while the ring can be seen, so
 * loading, showing, hiding and handing the content to child widgets all re-check it.
 */
#include "core/design_system/buttons/app_button.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/window_width_watcher.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_follow.h"
#include "core/design_system/typography/app_text_styles.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

AppButton::AppButton(AppButtonVariant variant, const QString &label, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent),
      _variant(variant),
      _action(std::move(action)),
      _fadeAnimation(new QVariantAnimation(this)),
      _hoverAnimation(new QVariantAnimation(this)),
      _spinAnimation(new QVariantAnimation(this))
{
    _fadeAnimation->setObjectName(u"loadingFade"_s);
    _hoverAnimation->setObjectName(u"hover"_s);
    _spinAnimation->setObjectName(u"spin"_s);
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(_fadeAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _fade = value.toDouble();
        update();
    });
    connect(_hoverAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _hover = value.toDouble();
        update();
    });
    _spinAnimation->setStartValue(0.0);
    _spinAnimation->setEndValue(360.0);
    _spinAnimation->setDuration(1000);
    // Loops until refreshSpin stops it.
    _spinAnimation->setLoopCount(-1);
    connect(_spinAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _spinAngle = value.toDouble();
        update();
    });
    connect(AppTheme::notifier(), &AppTheme::themeChanged, this, [this] {
        followTheme(this, _fillColor);
        followTheme(this, _foregroundColor);
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Checked again at click time, because setEnabled is public and an owner can enable the
        // button without an action or during loading.
        if (!_action || _loading)
            return;
        const std::function<void()> action = _action; // the action may replace or delete the button
        action();
    });
    // The height in sizeHint depends on the window width, so the layout must ask for it again when
    // this callback runs.
    new WindowWidthWatcher(this, [this] { updateGeometry(); });
    // Gives a button built without an action its disabled state from the start.
    refreshEnabled();
}

AppButton::~AppButton() = default;

void AppButton::setLabel(const QString &label)
{
    setText(label);
    setAccessibleName(label);
    updateGeometry();
    update();
}

void AppButton::setAction(std::function<void()> action)
{
    _action = std::move(action);
    refreshEnabled();
}

void AppButton::setLoading(bool loading)
{
    // A repeated call must not restart the cross-fade.
    if (loading == _loading)
        return;
    _loading = loading;
    // Runs after the flag is stored, since refreshEnabled and refreshSpin both read it. Disabling
    // also sends the change event that fades the hover out.
    refreshEnabled();
    animateTo(_fadeAnimation, _fade, loading ? 1.0 : 0.0);
    refreshSpin();
}

void AppButton::setIconName(std::optional<QString> name)
{
    _iconName = std::move(name);
    updateGeometry();
    update();
}

void AppButton::setIconTurn(double turns)
{
    // Created on first use, starting from 0, so buttons that never turn their icon carry no extra
    // animation.
    if (!_iconTurn) {
        _iconTurn = new AppAnimatedDouble(0.0, AppMotionDurations::selection, AppMotionCurves::standard(), this);
        connect(_iconTurn, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
    }
    _iconTurn->setTarget(turns);
}

double AppButton::iconTurn() const
{
    return _iconTurn ? _iconTurn->target() : 0.0;
}

double AppButton::shownIconTurn() const
{
    return _iconTurn ? _iconTurn->value() : 0.0;
}

void AppButton::setFullWidth(bool on)
{
    _fullWidth = on;
    // Maximum makes the size hint the upper limit of the width, while Expanding takes what the
    // layout offers.
    setSizePolicy(on ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
    updateGeometry();
}

void AppButton::setPaintsContent(bool on)
{
    _paintsContent = on;
    // Without painted content the ring is not drawn, so its endless animation need not run.
    refreshSpin();
    update();
}

// Follows the same choice as the foreground in paintEvent, so child widgets that draw the content
// match it. Keep the two in step.
QColor AppButton::contentColor() const
{
    const AppColorScheme &c = AppTheme::of(this).colorScheme;
    if (!isEnabled())
        return withOpacity(c.onSurface, 0.38);
    if (_variant == AppButtonVariant::primary)
        return _foregroundColor.value_or(c.onPrimary);
    return _foregroundColor.value_or(c.primary);
}

void AppButton::refreshEnabled()
{
    setEnabled(_action && !_loading);
    setAccessibleName(text());
}

void AppButton::animateTo(QVariantAnimation *animation, double &value, double target)
{
    animation->stop();
    const auto duration = AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(transitionMs));
    // With no time allowed, or nothing to travel, the value is set directly, and the repaint has
    // to be asked for here because no animation step will do it.
    if (duration.count() <= 0 || value == target) {
        value = target;
        update();
        return;
    }
    animation->setStartValue(value);
    animation->setEndValue(target);
    animation->setDuration(int(duration.count()));
    animation->start();
}

void AppButton::refreshSpin()
{
    // Starting an animation that is already running has no effect, so repeated calls do not reset
    // the angle.
    if (_loading && isVisible() && _paintsContent)
        _spinAnimation->start();
    else
        _spinAnimation->stop();
}

int AppButton::minimumControlHeight() const
{
    return int(AppBreakpoints::controlHeight(AppBreakpoints::windowWidth(this)));
}

QFont AppButton::labelFont() const
{
    AppTextStyle style = AppTextStyles::labelLarge(this);
    style.weight = 600; // semi-bold labels
    return style.toFont();
}

QSizeF AppButton::contentSize() const
{
    const QFontMetricsF metrics(labelFont());
    double width = metrics.horizontalAdvance(text());
    double height = metrics.height();
    if (_iconName) {
        // A label 100 wide with an icon needs 100 + 20 + 8 = 128, and sizeHint adds 2 * 24 of
        // padding to reach 176.
        width += iconSize + iconGap;
        height = std::max(height, iconSize);
    }
    // The ring's height counts even when idle, so the button does not grow when loading starts.
    return {width, std::max(height, spinnerSize)};
}

void AppButton::setColors(std::optional<QColor> fill, std::optional<QColor> foreground)
{
    _fillColor = std::move(fill);
    _foregroundColor = std::move(foreground);
    update();
}

QSize AppButton::sizeHint() const
{
    const QSizeF content = contentSize();
    const int width = int(std::ceil(content.width() + 2 * horizontalPadding));
    const int height = std::max(minimumControlHeight(), int(std::ceil(content.height() + 2 * verticalPadding)));
    return {width, height};
}

QSize AppButton::minimumSizeHint() const
{
    const int height = sizeHint().height();
    // Room for the padding and the ring, 2 * 24 + 22 = 70; a label that does not fit is elided
    // when painted.
    return {int(2 * horizontalPadding + spinnerSize), height};
}

void AppButton::paintEvent(QPaintEvent *)
{
    const AppThemeData &theme = AppTheme::of(this);
    const AppColorScheme &c = theme.colorScheme;
    const bool enabled = isEnabled();
    const bool filled = _variant == AppButtonVariant::primary;

    QColor fill = Qt::transparent;
    QColor border;
    QColor foreground;
    if (filled) {
        // Explicit colours apply only while enabled; a disabled button uses the theme's faded
        // surface colour.
        fill = enabled ? _fillColor.value_or(c.primary) : withOpacity(c.onSurface, 0.12);
        foreground = enabled ? _foregroundColor.value_or(c.onPrimary) : withOpacity(c.onSurface, 0.38);
    } else {
        if (_variant == AppButtonVariant::secondary)
            border = enabled ? c.outlineVariant : withOpacity(c.onSurface, 0.12);
        foreground = enabled ? _foregroundColor.value_or(c.primary) : withOpacity(c.onSurface, 0.38);
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-wide outline on pixel centres and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, cornerRadius, cornerRadius);
    painter.fillPath(shape, fill);
    if (enabled) {
        // Hover and press overlays in the foreground colour, focus in the theme's focus colour.
        const double overlay = _hover * 0.08 + (isDown() ? 0.10 : 0.0);
        // Hover and press add up: a fully hovered, pressed button gets 0.08 + 0.10 = 0.18.
        if (overlay > 0)
            painter.fillPath(shape, withOpacity(foreground, overlay));
        // A button whose policy leaves out tab focus shows no focus tint, even when it holds the
        // focus.
        if (hasFocus() && (focusPolicy() & Qt::TabFocus))
            painter.fillPath(shape, theme.focusColor);
    }
    if (border.isValid()) {
        painter.setPen(QPen(border, 1));
        painter.drawPath(shape);
    }

    if (!_paintsContent)
        return;
    const QRectF content =
        QRectF(rect()).adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    // Label and ring are both drawn during the cross-fade with opacities that add up to 1: at a
    // fade of 0.25 the label has 0.75 and the ring 0.25.
    if (_fade < 1) {
        painter.save();
        painter.setOpacity(1 - _fade);
        const QFont font = labelFont();
        const QFontMetricsF metrics(font);
        const double iconPart = _iconName ? iconSize + iconGap : 0;
        // The icon keeps its full size and the text gives way: a width of 200 leaves 152 inside
        // the padding and 124 for text beside an icon.
        const double available = std::max(0.0, content.width() - iconPart);
        const QString shown = metrics.elidedText(text(), Qt::ElideRight, available);
        const double textWidth = metrics.horizontalAdvance(shown);
        const double total = iconPart + textWidth;
        // Icon first in reading order: at the right under right-to-left.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Left edge of icon, gap and text centred as one group.
        double start = content.center().x() - total / 2;
        QRectF iconBox;
        QRectF textBox;
        if (rtl) {
            // With start 100 and a text 60 wide, the text spans 100 to 160 and the icon 168 to
            // 188.
            iconBox = QRectF(start + textWidth + iconGap, content.center().y() - iconSize / 2, iconSize, iconSize);
            textBox = QRectF(start, content.top(), textWidth, content.height());
        } else {
            iconBox = QRectF(start, content.center().y() - iconSize / 2, iconSize, iconSize);
            textBox = QRectF(start + iconPart, content.top(), textWidth, content.height());
        }
        if (_iconName) {
            const double turn = shownIconTurn();
            if (turn == 0.0) {
                AppIcons::paint(painter, iconBox, *_iconName, foreground);
            } else {
                painter.save();
                // Rotation is about the origin, so the origin moves to the icon's centre and the
                // icon is drawn around it; a turn of 0.5 gives 180 degrees.
                painter.translate(iconBox.center());
                painter.rotate(360.0 * turn);
                AppIcons::paint(painter, QRectF(-iconSize / 2, -iconSize / 2, iconSize, iconSize), *_iconName,
                                foreground);
                painter.restore();
            }
        }
        painter.setFont(font);
        painter.setPen(foreground);
        QTextOption option(Qt::AlignCenter);
        option.setTextDirection(layoutDirection());
        option.setWrapMode(QTextOption::NoWrap);
        // One extra pixel on each side leaves room for rounding in the measured width without
        // moving the centre.
        painter.drawText(textBox.adjusted(-1, 0, 1, 0), shown, option);
        painter.restore();
    }
    if (_fade > 0) {
        painter.save();
        painter.setOpacity(_fade);
        const QRectF ring(rect().center().x() - spinnerSize / 2 + 0.5, rect().center().y() - spinnerSize / 2 + 0.5,
                          spinnerSize, spinnerSize);
        // The pen straddles its path, so half the stroke, 1.2, is taken off each side to keep the
        // ring within its 22 square.
        const QRectF arc = ring.adjusted(spinnerStroke / 2, spinnerStroke / 2, -spinnerStroke / 2, -spinnerStroke / 2);
        painter.setPen(QPen(foreground, spinnerStroke, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the minus sign
        // makes the ring turn clockwise. The arc covers three quarters of the circle.
        painter.drawArc(arc, int(-_spinAngle * 16), 270 * 16);
        painter.restore();
    }
}

void AppButton::changeEvent(QEvent *event)
{
    // Overlays are not painted while disabled, so the hover value is brought down here; otherwise
    // an old overlay could return on enabling.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        animateTo(_hoverAnimation, _hover, 0);
    QAbstractButton::changeEvent(event);
}

void AppButton::enterEvent(QEnterEvent *event)
{
    if (isEnabled())
        animateTo(_hoverAnimation, _hover, 1);
    QAbstractButton::enterEvent(event);
}

void AppButton::leaveEvent(QEvent *event)
{
    animateTo(_hoverAnimation, _hover, 0);
    QAbstractButton::leaveEvent(event);
}

void AppButton::showEvent(QShowEvent *event)
{
    QAbstractButton::showEvent(event);
    // The widget already counts as visible here, so a button set loading while hidden starts its
    // ring now.
    refreshSpin();
}

void AppButton::hideEvent(QHideEvent *event)
{
    QAbstractButton::hideEvent(event);
    // A button hidden by its owner no longer counts as visible by now, so the spin stops instead
    // of running unseen.
    refreshSpin();
}

} // namespace vevuvi
