/*
 * Wraps one QVariantAnimation as a number that can jump or run. Animation ticks and direct jumps
 * both pass through assign(), which clamps and reports real changes, while _target records where
 * the last run or jump was heading.
 */
#include "core/design_system/motion/app_motion_controller.h"

#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace vevuvi {

using namespace std::chrono_literals;

AppMotionController::AppMotionController(double value, std::chrono::milliseconds duration, QObject *parent)
    : QObject(parent), _animation(new QVariantAnimation(this)), _value(value), _target(value), _duration(duration)
{
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        // Changing the start or end of a stopped animation also reports a value: ignore it.
        if (_animation->state() == QAbstractAnimation::Running)
            assign(v.toDouble());
    });
    connect(_animation, &QVariantAnimation::finished, this, [this] {
        assign(_target);
        Q_EMIT finished();
    });
}

AppMotionController::~AppMotionController()
{
    // The animation is a child object, destroyed after this class's own part is gone, so its
    // signals are cut from the handlers first.
    _animation->disconnect(this);
}

double AppMotionController::clampValue(double value) const
{
    return _bounded ? std::clamp(value, 0.0, 1.0) : value;
}

void AppMotionController::assign(double value)
{
    value = clampValue(value);
    // An equal value emits nothing; a caller that needs a refresh anyway must do it itself.
    if (value == _value)
        return;
    _value = value;
    Q_EMIT valueChanged(_value);
}

void AppMotionController::setValue(double value)
{
    // Stopped first so that no later tick of the old run overwrites the value. A jump does not
    // emit finished.
    _animation->stop();
    _target = clampValue(value);
    assign(_target);
}

void AppMotionController::forward()
{
    animateTo(1.0);
}
void AppMotionController::reverse()
{
    animateTo(0.0);
}

void AppMotionController::animateTo(double target)
{
    target = clampValue(target);
    const double distance = std::abs(target - _value);
    // With a duration of 260 ms, going from 0.4 to 0 takes 104 ms. Distances above 1, possible
    // when unbounded, are capped at the full duration.
    const auto length = std::chrono::milliseconds(std::llround(double(_duration.count()) * std::min(distance, 1.0)));
    animateTo(target, length, QEasingCurve(QEasingCurve::Linear));
}

void AppMotionController::animateTo(double target, std::chrono::milliseconds length, const QEasingCurve &curve)
{
    target = clampValue(target);
    _animation->stop();
    _direction = target >= _value ? Direction::forward : Direction::reverse;
    _target = target;
    // Here finished arrives before the call returns, so a caller must have its own state ready
    // beforehand. A target equal to the value ends at once, whatever the length.
    if (length <= 0ms || target == _value) {
        assign(target);
        Q_EMIT finished();
        return;
    }
    _animation->setStartValue(_value);
    _animation->setEndValue(target);
    _animation->setDuration(int(length.count()));
    _animation->setEasingCurve(curve);
    _animation->start();
}

void AppMotionController::stop()
{
    _animation->stop();
}

void AppMotionController::jumpToEnd()
{
    // After stop() this does nothing, although _target still holds the end of the interrupted run.
    if (isAnimating())
        setValue(_target);
}

bool AppMotionController::isAnimating() const
{
    return _animation->state() == QAbstractAnimation::Running;
}

} // namespace vevuvi
