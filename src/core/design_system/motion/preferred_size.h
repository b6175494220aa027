#pragma once

#include <QSize>

class QWidget;

namespace vevuvi::motion_detail {

// The size a layout would give the widget: its hint kept within its minimum and maximum
// (an unset hint counts as zero), whether or not the widget is shown yet.
QSize preferredSize(const QWidget *widget);
// The height for `width` when the widget's height depends on its width, else the preferred one.
int preferredHeight(const QWidget *widget, int width);

} // namespace vevuvi::motion_detail
