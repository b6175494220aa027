#pragma once

#include "core/shared/window_lifecycle.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace vevuvi {

// The application's window lifecycle from Qt: active → resumed, inactive → inactive,
// suspended → paused, hidden (or the watched window minimised) → hidden, quitting → detached.
class QtWindowLifecycle final : public QObject, public WindowLifecycle {
    Q_OBJECT

public:
    explicit QtWindowLifecycle(QObject *parent = nullptr);
    ~QtWindowLifecycle() override;

    std::optional<AppLifecycleState> currentState() const override { return _state; }
    Broadcast<AppLifecycleState> &changes() override { return _changes; }

    // Follows the window's minimised state as well.
    void watchWindow(QWidget *window);

    // The state for Qt's application state.
    static AppLifecycleState fromApplicationState(Qt::ApplicationState state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void set(AppLifecycleState state);

    std::optional<AppLifecycleState> _state;
    QPointer<QWidget> _window;
    Broadcast<AppLifecycleState> _changes{BroadcastDelivery::sync};
};

} // namespace vevuvi
