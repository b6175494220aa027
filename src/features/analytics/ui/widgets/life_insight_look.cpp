/*
 * Supplies the colour helpers, styled labels, tinted boxes and cards from which the insight
 * sections assemble their content. The label helpers create an AppText for a role and resolve any
 * replacement style from the parent passed in. IconSquare and TintedPanel paint only their rounded
 * background; the icon and other contents are child widgets on top of it. fadeIn leaves a
 * temporary effect on a widget, which is removed through the event loop once the fade ends.
 */
#include "features/analytics/ui/widgets/life_insight_look.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/charts/chart_parts.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"

#include "core/design_system/motion/app_motion_policy.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include <algorithm>

namespace vevuvi::life_look {

QColor withAlpha(QColor color, double opacity)
{
    color.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

QColor tertiaryOrSecondary(const QWidget *context)
{
    const AppColorScheme &scheme = schemeOf(context);
    return scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
}

AppText *boldText(const QString &text, TypeRole role, QWidget *parent)
{
    auto *label = new AppText(text, role, parent);
    label->setTextStyle(chart_parts::boldStyle(parent, role));
    return label;
}

AppText *noteText(const QString &text, std::optional<double> lineHeight, QWidget *parent)
{
    auto *label = new AppText(text, TypeRole::bodySmall, parent);
    if (lineHeight) {
        AppTextStyle style = AppTextStyles::role(parent, TypeRole::bodySmall);
        style.height = *lineHeight;
        // The role's colour is dropped, so this style sets none and setMuted below decides it.
        style.color.reset();
        label->setTextStyle(style);
    }
    label->setMuted(true);
    return label;
}

AppText *bodyText(const QString &text, double lineHeight, QWidget *parent)
{
    auto *label = new AppText(text, TypeRole::bodyMedium, parent);
    AppTextStyle style = AppTextStyles::role(parent, TypeRole::bodyMedium);
    style.height = lineHeight;
    style.color.reset();
    label->setTextStyle(style);
    return label;
}

void fadeIn(QWidget *widget, std::chrono::milliseconds duration)
{
    if (!widget)
        return;
    const auto effective = AppMotionPolicy::effectiveDuration(widget, duration);
    // Clearing the effect also ends a fade still running, as Qt deletes the old effect and its
    // child animation with it.
    if (effective.count() == 0) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0);
    widget->setGraphicsEffect(effect);
    auto *animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(int(effective.count()));
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // Removing the effect deletes the animation that is still emitting this signal, so the removal
    // waits for the event loop.
    QObject::connect(animation, &QPropertyAnimation::finished, widget, [target = QPointer<QWidget>(widget), effect] {
        QMetaObject::invokeMethod(
            target,
            [target, effect] {
                // A second fadeIn may have installed its own effect by now; the comparison leaves
                // that one alone.
                if (target && target->graphicsEffect() == effect)
                    target->setGraphicsEffect(nullptr);
            },
            Qt::QueuedConnection);
    });
    animation->start();
}

IconSquare::IconSquare(int side, double radius, int iconSize, QWidget *parent)
    : QWidget(parent), _radius(radius), _icon(new AppIconView(QString(), iconSize, this))
{
    setFixedSize(side, side);
    // The halves are whole numbers: a side of 40 with an icon of 21 gives an offset of 9, so 9
    // pixels before the icon and 10 after.
    _icon->setGeometry((side - iconSize) / 2, (side - iconSize) / 2, iconSize, iconSize);
}

void IconSquare::set(const QString &icon, QColor iconColor, QColor fill)
{
    _fill = fill;
    _icon->setIconName(icon);
    _icon->setColor(iconColor);
    update();
}

QString IconSquare::iconName() const
{
    return _icon->iconName();
}

void IconSquare::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_fill);
    painter.drawRoundedRect(QRectF(rect()), _radius, _radius);
}

// `column` must not be null: it receives the layout, which belongs to the card's child widget. The
// card's padding supplies the 16 pixels around the content, so the layout has no margins of its
// own.
AppCard *cardWithColumn(QBoxLayout **column, int spacing, QWidget *parent)
{
    auto *card = new AppCard(nullptr, parent);
    card->setPadding(16);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    card->setChild(content);
    *column = layout;
    return card;
}

TintedPanel::TintedPanel(double radius, QWidget *parent) : QWidget(parent), _radius(radius) {}

void TintedPanel::setFill(QColor fill)
{
    _fill = fill;
    update();
}

void TintedPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_fill);
    painter.drawRoundedRect(QRectF(rect()), _radius, _radius);
}

} // namespace vevuvi::life_look
