#pragma once

#include <QApplication>

namespace vevuvi {

// The program's application object: nothing escapes an event handler into Qt's event loop;
// whatever does is reported to the running bootstrap's guard.
class VevuviApplication : public QApplication {
    Q_OBJECT

public:
    VevuviApplication(int &argc, char **argv);
    ~VevuviApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // Delivers one event through `app`'s own QApplication::notify and reports whatever escapes;
    // such an event counts as not handled.
    static bool deliverGuarded(QApplication &app, QObject *receiver, QEvent *event);
};

} // namespace vevuvi
