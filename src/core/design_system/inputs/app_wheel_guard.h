#pragma once

#include <QObject>

class QWidget;

namespace vevuvi {

// Scrolling a page never changes a value: a combo box, a slider or a spin box takes the mouse
// wheel only while it has the focus; otherwise the wheel goes on to what holds it (the page's
// scroll area). The wheel alone no longer gives them the focus. One filter on the application
// serves every such widget, however it was made.
class AppWheelGuard final : public QObject {
    Q_OBJECT

public:
    // Installs the guard on the running application once; later calls do nothing.
    static void install();
    static bool isInstalled();

    // Whether `widget` is one of the kinds the guard holds.
    static bool guards(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace vevuvi
