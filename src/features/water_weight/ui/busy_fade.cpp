/*
 * Fades a widget between full and dimmed opacity by driving its graphics effect from one
 * animation, which setDimmed restarts or skips as the motion policy decides.
 */
#include "features/water_weight/ui/busy_fade.h"

#include "core/design_system/motion/app_motion_policy.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>
#include <QWidget>

namespace vevuvi {

BusyFade::BusyFade(QWidget *target, double dimmedOpacity, std::chrono::milliseconds duration, bool dimmed)
    : QObject(target),
      _target(target),
      _effect(new QGraphicsOpacityEffect(target)),
      _animation(new QVariantAnimation(this)),
      _dimmedOpacity(dimmedOpacity),
      _duration(duration),
      _dimmed(dimmed)
{
    // Takes the starting state at once, without a fade.
    _effect->setOpacity(targetOpacity());
    target->setGraphicsEffect(_effect);
    connect(_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { _effect->setOpacity(value.toDouble()); });
}

double BusyFade::opacity() const
{
    return _effect->opacity();
}

void BusyFade::setDimmed(bool dimmed)
{
    if (dimmed == _dimmed)
        return;
    _dimmed = dimmed;
    _animation->stop();
    const std::chrono::milliseconds duration = AppMotionPolicy::effectiveDuration(_target, _duration);
    if (duration.count() <= 0) {
        _effect->setOpacity(targetOpacity());
        return;
    }
    // Starts from the opacity on show, so a reversal halfway does not jump: from 0.7 it eases back
    // to 1. The running animation is stopped first so that it cannot write over the new course.
    _animation->setStartValue(_effect->opacity());
    _animation->setEndValue(targetOpacity());
    _animation->setDuration(int(duration.count()));
    _animation->start();
}

} // namespace vevuvi
