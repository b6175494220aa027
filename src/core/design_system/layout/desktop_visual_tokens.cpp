/*
 * Paints a rounded box whose border stays within the given rectangle, and builds the decoration of
 * a panel from the theme's colours.
 */
#include "core/design_system/layout/desktop_visual_tokens.h"

#include "core/design_system/theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>

namespace vevuvi {

void BoxDecoration::paint(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool bordered = border.isValid() && borderWidth > 0;
    // A pen is centred on the outline, so the outline moves in by half its width. For a radius of
    // 14 and a border of 2, the box shrinks by 1 on each side and is drawn with radius 13, which
    // puts the outer edge of the border back on `rect` with radius 14.
    const double inset = bordered ? borderWidth / 2 : 0;
    const QRectF box = rect.adjusted(inset, inset, -inset, -inset);
    painter.setPen(bordered ? QPen(border, borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, std::max(0.0, radius - inset), std::max(0.0, radius - inset));
    painter.restore();
}

BoxDecoration DesktopVisualTokens::glassDecoration(const AppThemeData &theme)
{
    const AppColorScheme &c = theme.colorScheme;
    return {c.surfaceContainerLow.value_or(c.surface), 14, c.outlineVariant, 1};
}

BoxDecoration DesktopVisualTokens::glassDecoration(const QWidget *context)
{
    return glassDecoration(AppTheme::of(context));
}

} // namespace vevuvi
