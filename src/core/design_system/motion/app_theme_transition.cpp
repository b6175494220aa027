/*
 * Crossfades themes by running one animation from 0 to 1. transitionTo() applies the target at
 * once or stores both ends and starts the animation, whose steps showFrame() turns into blended
 * themes until the last one applies the target itself.
 */
#include "core/design_system/motion/app_theme_transition.h"

#include "core/design_system/motion/app_motion_policy.h"

#include <QVariantAnimation>

namespace vevuvi {

using namespace std::chrono_literals;

AppThemeTransition::AppThemeTransition(QObject *parent) : QObject(parent), _animation(new QVariantAnimation(this))
{
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    _animation->setEasingCurve(QEasingCurve::Linear);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &t) { showFrame(t.toDouble()); });
    // Motion that is no longer allowed (reduced, or the window went to the background) ends at once.
    connect(AppMotionPolicy::notifier(), &AppMotionPolicyNotifier::changed, this, [this] {
        // Jumping to the end time sends the value 1, so showFrame() applies the target and the
        // animation finishes.
        if (isRunning() && !AppMotionPolicy::allowOneShot(nullptr))
            _animation->setCurrentTime(_animation->duration());
    });
}

AppThemeTransition::~AppThemeTransition()
{
    _animation->disconnect(this);
    _animation->stop();
}

bool AppThemeTransition::isRunning() const
{
    return _animation->state() == QAbstractAnimation::Running;
}

void AppThemeTransition::transitionTo(const AppThemeData &theme)
{
    // Stopped first, so that no frame of the old transition follows.
    _animation->stop();
    const AppThemeData *shown = AppTheme::current();
    const std::chrono::milliseconds length = AppMotionPolicy::effectiveDuration(nullptr, duration);
    _to = theme;
    if (!shown || length <= 0ms || *shown == theme) {
        _from.reset();
        AppTheme::apply(theme);
        return;
    }
    // A copy, since the coming frames replace the theme shown.
    _from = *shown;
    _animation->setDuration(int(length.count()));
    _animation->start();
}

void AppThemeTransition::showFrame(double t)
{
    if (!_from || !_to)
        return;
    if (t >= 1.0) {
        // The end is the target itself, not a blend that rounds near it.
        _from.reset();
        AppTheme::apply(*_to);
        return;
    }
    // At t = 0.25 the second argument is still the old theme; from 0.5 on it is the new one.
    AppTheme::applyFrame(_from->lerp(*_to, t), t < 0.5 ? *_from : *_to);
}

} // namespace vevuvi
