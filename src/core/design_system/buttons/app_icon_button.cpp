/*
 * Paints a round icon button by hand, while QAbstractButton supplies the press, focus, keyboard
 * and click handling. The setters for the glyph and colour store a value and schedule a repaint,
 * and those that affect the size also tell the layout. Theme colours are looked up during each
 * paint, so no scheme colour is cached here.
 */
#include "core/design_system/buttons/app_icon_button.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_follow.h"

#include <QPainter>

#include <cmath>

namespace vevuvi {

AppIconButton::AppIconButton(QString iconName, QString tooltip, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent), _iconName(std::move(iconName)), _onTap(std::move(onTap))
{
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Reads _onTap at click time, so an action set later works without connecting again. An empty
    // std::function would throw when called, hence the test.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (_onTap)
            _onTap();
    });
    connect(AppTheme::notifier(), &AppTheme::themeChanged, this, [this] {
        followTheme(this, _color);
        update();
    });
}

void AppIconButton::setIconName(const QString &name)
{
    if (name == _iconName)
        return;
    _iconName = name;
    update();
}

void AppIconButton::setGlyphSize(double size)
{
    _glyphSize = size;
    // The glyph size feeds sizeHint, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void AppIconButton::setGlyphText(QString text, int weight)
{
    _glyphText = std::move(text);
    _glyphWeight = weight;
    update();
}

void AppIconButton::setColor(std::optional<QColor> color)
{
    _color = color;
    update();
}

QColor AppIconButton::effectiveColor() const
{
    if (_color)
        return *_color;
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    return scheme.onSurfaceVariant.value_or(scheme.onSurface);
}

void AppIconButton::setMinimumExtent(int extent)
{
    _extent = extent;
    updateGeometry();
}

QSize AppIconButton::sizeHint() const
{
    // The side is the glyph rounded up plus 16, but at least the extent: a glyph of 24 gives 40,
    // one of 30.5 gives 47.
    const int side = std::max(_extent, int(std::ceil(_glyphSize)) + 16);
    return {side, side};
}

void AppIconButton::enterEvent(QEnterEvent *event)
{
    _hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void AppIconButton::leaveEvent(QEvent *event)
{
    _hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void AppIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppThemeData &theme = AppTheme::of(this);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    QColor layer;
    // A press wins over hover, and keyboard focus shares the hover layer.
    if (isDown())
        layer = theme.highlightColor;
    else if (_hovered || hasFocus())
        layer = theme.hoverColor;
    if (layer.isValid() && layer.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(layer);
        painter.drawEllipse(box);
    }
    const QColor color = isEnabled() ? effectiveColor() : withOpacity(effectiveColor(), 0.38);
    // A text glyph takes precedence, so an icon name set as well is not drawn.
    if (!_glyphText.isEmpty()) {
        QFont font = this->font();
        font.setPixelSize(int(std::lround(_glyphSize)));
        font.setWeight(QFont::Weight(_glyphWeight));
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(rect(), Qt::AlignCenter, _glyphText);
        return;
    }
    if (_iconName.isEmpty())
        return; // A child (a spinner) stands in for the icon.
    // QRect::center() is a whole pixel: in a button 41 wide it is 20, not 20.5. The half pixel
    // makes up for it, so a glyph of 24 spans 8.5 to 32.5.
    const QRectF glyph(QPointF(rect().center()) - QPointF(_glyphSize / 2 - 0.5, _glyphSize / 2 - 0.5),
                       QSizeF(_glyphSize, _glyphSize));
    AppIcons::paint(painter, glyph, _iconName, color);
}

} // namespace vevuvi
