/*
 * Works out the size a widget would like within its own limits, with zero for a null widget.
 */
#include "core/design_system/motion/preferred_size.h"

#include <QWidget>

#include <algorithm>

namespace vevuvi::motion_detail {

QSize preferredSize(const QWidget *widget)
{
    if (!widget)
        return QSize(0, 0);
    QSize size = widget->sizeHint().expandedTo(widget->minimumSizeHint());
    // The minimum is applied last, so it wins over the maximum.
    size = size.boundedTo(widget->maximumSize()).expandedTo(widget->minimumSize());
    return size.expandedTo(QSize(0, 0));
}

int preferredHeight(const QWidget *widget, int width)
{
    if (!widget)
        return 0;
    // Without a positive width, the plain preferred height is used.
    if (widget->hasHeightForWidth() && width > 0) {
        const int h = widget->heightForWidth(width);
        return std::clamp(h, widget->minimumHeight(), widget->maximumHeight());
    }
    return preferredSize(widget).height();
}

} // namespace vevuvi::motion_detail
