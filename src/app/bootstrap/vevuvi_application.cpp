/*
 * Wraps Qt's event delivery in a catch-all, so an exception from an event handler becomes a call
 * to reportError.
 */
#include "app/bootstrap/vevuvi_application.h"

#include "core/shared/spawn.h"

namespace vevuvi {

VevuviApplication::VevuviApplication(int &argc, char **argv) : QApplication(argc, argv) {}

VevuviApplication::~VevuviApplication() = default;

bool VevuviApplication::notify(QObject *receiver, QEvent *event)
{
    return deliverGuarded(*this, receiver, event);
}

bool VevuviApplication::deliverGuarded(QApplication &app, QObject *receiver, QEvent *event)
{
    try {
        // The qualified name bypasses virtual dispatch; a plain call would re-enter the override
        // without end.
        return app.QApplication::notify(receiver, event);
    } catch (...) {
        reportError(std::current_exception());
        return false;
    }
}

} // namespace vevuvi
