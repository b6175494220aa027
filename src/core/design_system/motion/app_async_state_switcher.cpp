/*
 * Turns state keys into child swaps on a cross-fade stack that fills the widget. The first state
 * and a repeated key replace the child in place, while a different key asks the stack for a fade
 * with the curves held here.
 */
#include "core/design_system/motion/app_async_state_switcher.h"

#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"

#include <QVBoxLayout>

namespace vevuvi {

AppAsyncStateSwitcher::AppAsyncStateSwitcher(QWidget *parent)
    : QWidget(parent),
      _stack(new AppCrossFadeStack(this)),
      _duration(AppMotionDurations::standard),
      _enterCurve(AppMotionCurves::emphasizedDecelerate()),
      _leaveCurve(AppMotionCurves::emphasizedAccelerate())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_stack);
}

AppAsyncStateSwitcher::AppAsyncStateSwitcher(QString stateKey, QWidget *child, QWidget *parent)
    : AppAsyncStateSwitcher(parent)
{
    setState(std::move(stateKey), child);
}

QWidget *AppAsyncStateSwitcher::child() const
{
    // Null until a first state is set.
    return _stack->current();
}

void AppAsyncStateSwitcher::setFade(std::chrono::milliseconds duration, QEasingCurve enterCurve,
                                    QEasingCurve leaveCurve)
{
    // Used from the next key change on; a fade under way keeps the transition the stack has
    // copied.
    _duration = duration;
    _enterCurve = std::move(enterCurve);
    _leaveCurve = std::move(leaveCurve);
}

void AppAsyncStateSwitcher::setState(QString stateKey, QWidget *child)
{
    if (_hasState && stateKey == _stateKey) {
        // During a fade this exchanges the entering child inside its layer, and the fade runs on.
        _stack->replace(child);
        return;
    }
    // Read before the flag is set: the first state has nothing to fade from, so it goes in at
    // once.
    const bool first = !_hasState;
    _hasState = true;
    _stateKey = std::move(stateKey);
    if (first) {
        _stack->replace(child);
        return;
    }
    // The policy is asked at each switch, and a duration of zero makes the stack swap without a
    // fade.
    _stack->switchTo(child, AppCrossFadeStack::Transition{
                                .duration = AppMotionPolicy::effectiveDuration(this, _duration),
                                .enterCurve = _enterCurve,
                                .leaveCurve = _leaveCurve,
                                .beginScale = 1.0,
                            });
}

} // namespace vevuvi
