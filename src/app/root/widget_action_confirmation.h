#pragma once

#include <QCoroTask>
#include <QString>

class QWidget;

namespace vevuvi {

class AppDialog;

// Asks, in the window, whether a home-widget action may change the current account's data:
// a dialog with the title, the message, "cancel" and a plain "confirm" (nothing is deleted).
struct WidgetActionConfirmation {
    WidgetActionConfirmation() = delete;

    // True only when the confirm button was pressed; every other way of closing gives false.
    static QCoro::Task<bool> show(QWidget *context, QString title, QString message, QString confirmLabel,
                                  QString cancelLabel);
    static AppDialog *build(const QString &title, const QString &message, const QString &confirmLabel,
                            const QString &cancelLabel);
};

} // namespace vevuvi
