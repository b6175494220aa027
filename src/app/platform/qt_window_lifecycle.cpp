/*
 * Folds two sources into one lifecycle state: the application state Qt reports and the minimised
 * state of one watched window. Both pass through set(), which drops repeats and broadcasts real
 * changes. The starting state is stored without a broadcast, so a listener learns it from
 * currentState().
 */
#include "app/platform/qt_window_lifecycle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace vevuvi {

QtWindowLifecycle::QtWindowLifecycle(QObject *parent) : QObject(parent)
{
    // Without a QGuiApplication nothing is connected and the state stays empty.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        _state = fromApplicationState(app->applicationState());
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { set(fromApplicationState(state)); });
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { set(AppLifecycleState::detached); });
    }
}

QtWindowLifecycle::~QtWindowLifecycle() = default;

AppLifecycleState QtWindowLifecycle::fromApplicationState(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return AppLifecycleState::resumed;
    case Qt::ApplicationInactive:
        return AppLifecycleState::inactive;
    case Qt::ApplicationSuspended:
        return AppLifecycleState::paused;
    case Qt::ApplicationHidden:
        return AppLifecycleState::hidden;
    }
    // Reached for a value outside the four cases above.
    return AppLifecycleState::inactive;
}

void QtWindowLifecycle::watchWindow(QWidget *window)
{
    // The QPointer is null once the old window is destroyed, so the filter is taken off a living
    // window only.
    if (_window)
        _window->removeEventFilter(this);
    _window = window;
    if (window)
        window->installEventFilter(this);
}

bool QtWindowLifecycle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _window && event->type() == QEvent::WindowStateChange) {
        // A restored window has no state of its own: it goes back to whatever the application
        // reports at that moment, for example resumed when active.
        if (_window->isMinimized())
            set(AppLifecycleState::hidden);
        else if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            set(fromApplicationState(app->applicationState()));
    }
    // The event is observed, not consumed.
    return QObject::eventFilter(watched, event);
}

void QtWindowLifecycle::set(AppLifecycleState state)
{
    if (_state == state)
        return;
    // Stored before the broadcast, so a listener that calls currentState() while being told gets
    // the new state.
    _state = state;
    _changes.add(state);
}

} // namespace vevuvi
