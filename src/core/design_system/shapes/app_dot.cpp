/*
 * Paints one antialiased ellipse without an outline over a widget fixed to a square, so a layout
 * cannot stretch it into an oval.
 */
#include "core/design_system/shapes/app_dot.h"

#include <QPainter>

namespace vevuvi {

AppDot::AppDot(int diameter, QColor color, QWidget *parent) : QWidget(parent), _color(std::move(color))
{
    setFixedSize(diameter, diameter);
}

void AppDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_color);
    painter.drawEllipse(rect());
}

} // namespace vevuvi
