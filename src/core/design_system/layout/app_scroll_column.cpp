#include "core/design_system/layout/app_scroll_column.h"

#include <QScrollArea>

namespace vevuvi {

QScrollArea *makeScrollColumn(QWidget *content, ScrollColumnBackground background, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    if (background == ScrollColumnBackground::transparent) {
        scroll->viewport()->setAutoFillBackground(false);
        content->setAutoFillBackground(false);
    }
    return scroll;
}

} // namespace vevuvi
