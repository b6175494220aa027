/*
 * Keeps the controller in a QPointer, so a destroyed one reads as null; controllerChanged() is
 * emitted by setController() alone.
 */
#include "core/guides/app_guide_scope.h"

#include "core/guides/app_guide_controller.h"

namespace vevuvi {

AppGuideScope::AppGuideScope(AppGuideController *controller, QObject *parent) : QObject(parent), _controller(controller)
{
}

AppGuideScope::~AppGuideScope() = default;

void AppGuideScope::setController(AppGuideController *controller)
{
    if (_controller == controller)
        return;
    // Stored before the signal, so a slot calling controller() gets the new one.
    _controller = controller;
    Q_EMIT controllerChanged(controller);
}

AppGuideController *AppGuideScope::maybeOf(const AppGuideScope *scope)
{
    return scope ? scope->controller() : nullptr;
}

} // namespace vevuvi
