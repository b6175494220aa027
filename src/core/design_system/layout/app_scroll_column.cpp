#include "core/design_system/layout/app_scroll_column.h"

#include <QScrollArea>

namespace vevuvi {

QScrollArea *makeScrollColumn(QWidget *content, ScrollColumnBackground background, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Never wider than the area, whatever the content's widest row asks: with no horizontal bar
    // a wider column would be cut off at its end side (the left, right to left) as soon as the
    // vertical bar takes its room.
    // The height-for-width flag stays: the area reads it to give wrapped content its height.
    QSizePolicy policy(QSizePolicy::Ignored, content->sizePolicy().verticalPolicy());
    policy.setHeightForWidth(content->sizePolicy().hasHeightForWidth());
    content->setSizePolicy(policy);
    scroll->setWidget(content);
    if (background == ScrollColumnBackground::transparent) {
        scroll->viewport()->setAutoFillBackground(false);
        content->setAutoFillBackground(false);
    }
    return scroll;
}

} // namespace vevuvi
