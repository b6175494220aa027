#include "core/design_system/dialogs/fitting_scroll_area.h"

#include "core/design_system/motion/preferred_size.h"

#include <QScrollBar>

#include <algorithm>

namespace vevuvi {

FittingScrollArea::FittingScrollArea(QWidget *content, QWidget *parent) : QScrollArea(parent)
{
    setWidget(content);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

void FittingScrollArea::setMaximumContentHeight(int height)
{
    _limit = height;
    updateGeometry();
}

int FittingScrollArea::contentHeightFor(int width) const
{
    return widget() ? motion_detail::preferredHeight(widget(), std::max(0, width)) : 0;
}

int FittingScrollArea::heightForWidth(int width) const
{
    const int own = contentHeightFor(width);
    if (_limit < 0 || own <= _limit)
        return own;
    return _limit;
}

QSize FittingScrollArea::sizeHint() const
{
    const int width = widget() ? motion_detail::preferredSize(widget()).width() : 0;
    return {width, heightForWidth(width > 0 ? width : 300)};
}

QSize FittingScrollArea::minimumSizeHint() const
{
    return {0, 0};
}

} // namespace vevuvi
