/*
 * Puts text on the system clipboard and tells whether this program still owns its content; without
 * a clipboard object, setText does nothing and ownsContent returns false.
 */
#include "app/platform/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vevuvi {

void QtClipboard::setText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

bool QtClipboard::ownsContent() const
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard && clipboard->ownsClipboard();
}

} // namespace vevuvi
