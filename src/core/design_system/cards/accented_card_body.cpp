/*
 * Clips to the rounded shape first, then fills the tint and last the accent bar, so the bar covers
 * the tint and both follow the corners.
 */
#include "core/design_system/cards/accented_card_body.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace vevuvi {

void paintAccentedCardBody(QPainter &painter, const QWidget &widget, qreal radius, int barWidth, const QColor &accent,
                           const std::optional<QColor> &tint)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(widget.rect()), radius, radius);
    painter.setClipPath(shape);
    if (tint)
        painter.fillRect(widget.rect(), *tint);
    // Right-to-left, a bar of 4 in a widget 200 wide starts at 196.
    const int x = widget.isRightToLeft() ? widget.width() - barWidth : 0;
    painter.fillRect(QRect(x, 0, barWidth, widget.height()), accent);
}

} // namespace vevuvi
