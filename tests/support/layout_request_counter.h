#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace vevuvi::testing {

// Counts the layout requests that reach the watched widgets.
class LayoutRequestCounter final : public QObject {
public:
    void watch(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

} // namespace vevuvi::testing
