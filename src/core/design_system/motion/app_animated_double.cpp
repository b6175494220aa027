/*
 * Interpolates between a start and an end number, with a controller running from 0 to 1 as driver
 * and an easing curve for the shape. A new target makes the number shown now the start and rewinds
 * the driver. Where motion is not allowed, or the context stops being visible, start and end are
 * made equal and the driver is put at 1.
 */
#include "core/design_system/motion/app_animated_double.h"

#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"

#include <QEvent>
#include <QWidget>

namespace vevuvi {

using namespace std::chrono_literals;

AppAnimatedDouble::AppAnimatedDouble(double target, std::chrono::milliseconds duration, QEasingCurve curve,
                                     QWidget *context)
    : QObject(context),
      _context(context),
      _controller(new AppMotionController(1.0, duration, this)),
      _start(target),
      _end(target),
      _duration(duration),
      _curve(std::move(curve))
{
    connect(_controller, &AppMotionController::valueChanged, this, [this] { Q_EMIT valueChanged(value()); });
    connect(AppMotionPolicy::notifier(), &AppMotionPolicyNotifier::changed, this,
            &AppAnimatedDouble::surroundingsChanged);
    if (context)
        context->installEventFilter(this);
}

AppAnimatedDouble::~AppAnimatedDouble() = default;

double AppAnimatedDouble::value() const
{
    return _start + (_end - _start) * _curve.valueForProgress(_controller->value());
}

void AppAnimatedDouble::setTarget(double target)
{
    // Compared with the goal, not the shown number, so repeating the target of a running glide
    // does not restart it.
    if (target == _end)
        return;
    // Read before the ends change, since value() is computed from them. A glide from 0 to 10 that
    // shows 4 and is sent back to 0 continues from 4 without a jump.
    const double shown = value();
    _start = shown;
    _end = target;
    if (AppMotionPolicy::allowOneShot(_context) && _duration > 0ms) {
        _controller->setDuration(_duration);
        _controller->setValue(0.0);
        _controller->forward();
    } else {
        // With equal ends value() gives the target whatever the curve returns.
        _start = target;
        _controller->setValue(1.0);
    }
    Q_EMIT valueChanged(value());
}

void AppAnimatedDouble::surroundingsChanged()
{
    // A policy change does not cut a running glide short while the policy still counts the context
    // as visible.
    if (_controller->isAnimating() && !AppMotionPolicy::isVisible(_context)) {
        _start = _end;
        _controller->setValue(1.0);
        Q_EMIT valueChanged(value());
    }
}

bool AppAnimatedDouble::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _context && event->type() == QEvent::Hide)
        surroundingsChanged();
    return QObject::eventFilter(watched, event);
}

AppMotionSelection::AppMotionSelection(bool selected, QWidget *context)
    : AppAnimatedDouble(selected ? 1.0 : 0.0, AppMotionDurations::selection, AppMotionCurves::standard(), context)
{
}

} // namespace vevuvi
