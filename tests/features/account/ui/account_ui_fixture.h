#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace vevuvi::testing {

// Each character arrives as a key press with that text, the way typing reaches the field.
inline void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &release);
    }
}

} // namespace vevuvi::testing
