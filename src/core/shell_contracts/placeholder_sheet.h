#pragma once

#include <QCoroTask>
#include <QString>

class QWidget;

namespace vevuvi {

// The empty form of a sheet no feature has registered a presenter for: a short note and a close
// button, as a dialog on wide windows and a bottom sheet otherwise; completes when it closes.
QCoro::Task<void> showPlaceholderSheet(QWidget *context, QString title, QString barrierLabel);

} // namespace vevuvi
