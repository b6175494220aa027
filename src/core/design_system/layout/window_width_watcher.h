#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace vevuvi {

// Calls back when the width of the window that `owner` is shown in changes, and when the owner
// lands in another window. Owned by (a child of) the owner.
class WindowWidthWatcher : public QObject {
    Q_OBJECT

public:
    WindowWidthWatcher(QWidget *owner, std::function<void()> onChange);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hook();

    QWidget *_owner;
    QPointer<QWidget> _window;
    int _lastWidth = -1;
    std::function<void()> _onChange;
};

} // namespace vevuvi
