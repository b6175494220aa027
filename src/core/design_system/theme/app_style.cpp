/*
 * Draws the check box indicator by hand and passes the other primitives to the base style. The
 * indicator is fitted into the option's rectangle as a centred square, then painted either filled
 * with a mark or as a bare outline. All colours come from the option's palette, so a widget
 * recolours its box by changing its own palette.
 */
#include "core/design_system/theme/app_style.h"

#include "core/design_system/icons/app_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

AppStyle::AppStyle(QStyle *base) : QProxyStyle(base) {}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    if (element != PE_IndicatorCheckBox || !option) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRect &area = option->rect;
    const qreal side = std::min(area.width(), area.height());
    // Centres the square in the longer direction: a 30 × 18 area gives side 18 and shifts the box
    // 6 to the right.
    const QRectF box(area.x() + (area.width() - side) / 2.0, area.y() + (area.height() - side) / 2.0, side, side);
    const bool enabled = option->state & State_Enabled;
    // A partly checked box (State_NoChange) is filled too, but gets a dash instead of the check
    // glyph.
    const bool ticked = option->state & (State_On | State_NoChange);
    const QPalette &palette = option->palette;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(enabled ? 1.0 : 0.38);
    const qreal radius = side * 0.2;
    if (ticked) {
        QPainterPath shape;
        shape.addRoundedRect(box, radius, radius);
        // The Active group is read even for a disabled box, because the painter's opacity already
        // fades it.
        painter->fillPath(shape, palette.color(QPalette::Active, QPalette::Highlight));
        const QColor mark = palette.color(QPalette::Active, QPalette::HighlightedText);
        if (option->state & State_On) {
            AppIcons::paint(*painter, box.adjusted(1, 1, -1, -1), u"check_rounded"_s, mark);
        } else {
            painter->setPen(QPen(mark, std::max(1.5, side / 8.0), Qt::SolidLine, Qt::RoundCap));
            painter->drawLine(QPointF(box.left() + side * 0.28, box.center().y()),
                              QPointF(box.right() - side * 0.28, box.center().y()));
        }
    } else {
        const qreal width = std::max(1.5, side / 9.0);
        QColor edge = palette.color(QPalette::Active, QPalette::WindowText);
        edge.setAlphaF(option->state & State_MouseOver ? 0.85 : 0.6);
        painter->setPen(QPen(edge, width));
        painter->setBrush(Qt::NoBrush);
        // The pen is centred on its path, so insetting by half its width keeps the outline inside
        // the box: side 18 gives width 2 and inset 1.
        painter->drawRoundedRect(box.adjusted(width / 2, width / 2, -width / 2, -width / 2), radius, radius);
    }
    painter->restore();
}

} // namespace vevuvi
