/*
 * Glides a list of looks towards a new list with a single driver. setLooks() freezes what is shown
 * as the start, stores the new list as the target and restarts the driver; shown() computes the
 * blend on demand, so no mixed looks are stored between frames. Driver steps are passed on as
 * changed(), which tells the painter to ask shown() again.
 */
#include "core/design_system/motion/app_look_transition.h"

#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_policy.h"

#include <QEvent>
#include <QWidget>

namespace vevuvi {

using namespace std::chrono_literals;

AppLookTransition::AppLookTransition(std::chrono::milliseconds duration, QEasingCurve curve, QWidget *context)
    : QObject(context),
      _context(context),
      _driver(new AppMotionController(1.0, duration, this)),
      _duration(duration),
      _curve(std::move(curve))
{
    connect(_driver, &AppMotionController::valueChanged, this, &AppLookTransition::changed);
    connect(AppMotionPolicy::notifier(), &AppMotionPolicyNotifier::changed, this, [this] {
        if (_driver->isAnimating() && !AppMotionPolicy::allowOneShot(_context))
            settle();
    });
    if (context)
        context->installEventFilter(this);
}

AppLookTransition::~AppLookTransition() = default;

QColor AppLookTransition::blend(QColor from, QColor to, double t)
{
    // From transparent black to opaque red, the start becomes transparent red, so halfway is red
    // at half alpha and not a dark red.
    if (from.alpha() == 0 && to.alpha() != 0) {
        from = to;
        from.setAlpha(0);
    } else if (to.alpha() == 0 && from.alpha() != 0) {
        to = from;
        to.setAlpha(0);
    }
    const auto mix = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()), mix(from.blueF(), to.blueF()),
                            mix(from.alphaF(), to.alphaF()));
}

AppLookTransition::Look AppLookTransition::shown(qsizetype index) const
{
    if (index < 0 || index >= _to.size())
        return {};
    const Look &to = _to[index];
    // _from is kept after a run ends, so the running check decides whether it still counts.
    if (!_driver->isAnimating() || index >= _from.size())
        return to;
    const Look &from = _from[index];
    const double t = _curve.valueForProgress(_driver->value());
    return Look{.fill = blend(from.fill, to.fill, t),
                .border = blend(from.border, to.border, t),
                .borderWidth = from.borderWidth + (to.borderWidth - from.borderWidth) * t};
}

void AppLookTransition::setLooks(QList<Look> looks)
{
    // The same target again leaves a run in progress untouched. _hasLooks lets a first list that
    // is empty through.
    if (_hasLooks && looks == _to)
        return;
    // Must be taken before _to is replaced, since shown() reads it. An interrupted glide thus
    // continues from its mixed colours without a jump.
    QList<Look> shownNow;
    shownNow.reserve(_to.size());
    for (qsizetype i = 0; i < _to.size(); ++i)
        shownNow.append(shown(i));
    _to = std::move(looks);
    if (!_hasLooks || !AppMotionPolicy::allowOneShot(_context) || _duration <= 0ms) {
        _hasLooks = true;
        _from.clear();
        _driver->setValue(1.0);
        Q_EMIT changed();
        return;
    }
    _from = std::move(shownNow);
    _driver->setDuration(_duration);
    _driver->setValue(0.0);
    _driver->forward();
    // shown() blends only while the driver runs, so listeners are told again once it has started
    // and the starting looks can be read.
    Q_EMIT changed();
}

void AppLookTransition::settle()
{
    _from.clear();
    _driver->setValue(1.0);
    Q_EMIT changed();
}

bool AppLookTransition::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: it goes on to the base class and is not swallowed here.
    if (watched == _context && event->type() == QEvent::Hide && _driver->isAnimating())
        settle();
    return QObject::eventFilter(watched, event);
}

} // namespace vevuvi
