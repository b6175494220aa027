#pragma once

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QString>
#include <QWidget>

namespace vevuvi::testing {

// A user's paste: `text` on the clipboard, then Ctrl+V in `editor`.
inline void pasteInto(QWidget *editor, const QString &text)
{
    auto *data = new QMimeData;
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("v"));
    QCoreApplication::sendEvent(editor, &press);
}

// About `size` characters of a Persian sentence repeated, cut to exactly `size`.
inline QString longPastedText(const QString &sentence, qsizetype size)
{
    QString text;
    text.reserve(size + sentence.size());
    while (text.size() < size)
        text += sentence;
    text.truncate(size);
    return text;
}

} // namespace vevuvi::testing
