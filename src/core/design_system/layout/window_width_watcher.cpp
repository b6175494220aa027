/*
 * Reports width changes of the top-level window around an owner by filtering events of both: show
 * and parent-change events on the owner look the window up again, and each resize compares widths.
 */
#include "core/design_system/layout/window_width_watcher.h"

#include <QEvent>
#include <QWidget>

namespace vevuvi {

WindowWidthWatcher::WindowWidthWatcher(QWidget *owner, std::function<void()> onChange)
    : QObject(owner), _owner(owner), _onChange(std::move(onChange))
{
    _owner->installEventFilter(this);
    // The last width starts at -1, so the callback already runs here, before the constructor
    // returns.
    hook();
}

void WindowWidthWatcher::hook()
{
    QWidget *window = _owner->window();
    if (window != _window) {
        // When the owner is itself the window its filter stays, because it still has to catch
        // later parent changes.
        if (_window && _window != _owner)
            _window->removeEventFilter(this);
        _window = window;
        if (_window != _owner)
            _window->installEventFilter(this);
    }
    const int width = _window ? _window->width() : -1;
    if (width != _lastWidth) {
        _lastWidth = width;
        if (_onChange)
            _onChange();
    }
}

bool WindowWidthWatcher::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
        if (watched == _owner)
            hook();
        break;
    case QEvent::Resize:
        hook();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vevuvi
