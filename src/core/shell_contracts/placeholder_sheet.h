#pragma once

#include <QCoroTask>
#include <QString>

class QWidget;

namespace vevuvi {

// The sheet that stands in for a feature's sheet no feature has given yet: the title, a short
// note and a close button, in an adaptive quick surface (a bottom sheet below desktop widths).
// Completes when it closes.
QCoro::Task<void> showPlaceholderSheet(QWidget *context, QString title, QString barrierLabel);

} // namespace vevuvi
