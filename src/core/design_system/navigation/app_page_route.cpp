/*
 * Makes a route's page once, runs its fade and growth with one reusable clock, and completes the
 * route's shared result. startTransition() puts the clock at the start of the run and moves it
 * linearly; each tick reaches applyTransition(), which does the easing itself and writes opacity
 * and scale to the page's effect. The page has to be built first, since without one a transition
 * only calls its callback. A run that ends, by the clock or through finishTransition(), lands on
 * its exact end value, drops the effect after an entrance and then calls the pending callback.
 */
#include "core/design_system/navigation/app_page_route.h"

#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/motion/app_motion_policy.h"

#include <QCoreApplication>
#include <QEasingCurve>

#include <utility>

namespace vevuvi {
namespace {

std::chrono::milliseconds lengthNow(std::chrono::milliseconds length)
{
    return AppMotionPolicy::platformReduceMotion() ? std::chrono::milliseconds(0) : length;
}

} // namespace

// _hasSettings is taken before the body fills in empty settings, so it still tells given settings
// from default ones. settings() dereferences the optional without a check and relies on that
// filling.
AppPageRoute::AppPageRoute(Builder builder, AppPageRouteOptions options)
    : _builder(std::move(builder)),
      _options(std::move(options)),
      _hasSettings(_options.settings.has_value()),
      _forward(lengthNow(forwardDuration)),
      _reverse(lengthNow(reverseDuration))
{
    if (!_options.settings)
        _options.settings.emplace();
}

AppPageRoute::AppPageRoute(PlainBuilder builder, AppPageRouteOptions options)
    : AppPageRoute(Builder([make = std::move(builder)](QWidget *) { return make ? make() : nullptr; }),
                   std::move(options))
{
}

AppPageRoute::~AppPageRoute()
{
    // Its connections hold this route.
    delete _transition.data();
    // The lambda holds its own copy of the shared result, because the route no longer exists when
    // it runs.
    if (!_result.isCompleted()) {
        // Later: whoever awaits must not resume inside the navigator that drops the route.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [result = _result]() mutable { result.complete(std::any()); },
            Qt::QueuedConnection);
    }
}

QWidget *AppPageRoute::buildPage(QWidget *context)
{
    // The builder is dropped after its one call, which frees what it captured. If it gave null, or
    // the page has been destroyed since, later calls return null and build nothing.
    if (!_page && _builder) {
        _page = _builder(context);
        _builder = nullptr;
    }
    return _page;
}

const QEasingCurve &AppPageRoute::curveFor(bool forward) const
{
    if (!forward)
        return AppMotionCurves::emphasizedAccelerate();
    return _options.transitionKind == AppPageTransitionKind::neutral ? AppMotionCurves::standard()
                                                                     : AppMotionCurves::emphasizedDecelerate();
}

double AppPageRoute::beginScale() const noexcept
{
    return _options.transitionKind == AppPageTransitionKind::neutral ? 0.998 : 0.996;
}

namespace {

// A page that has come in paints without the effect: an effect switched off after running
// left the page unpainted in the window on X11. The run-out makes a new one.
void dropEntranceEffect(QWidget *page)
{
    if (page && qobject_cast<AppMotionEffect *>(page->graphicsEffect()))
        page->setGraphicsEffect(nullptr);
}

} // namespace

AppMotionEffect *AppPageRoute::effect()
{
    if (!_page)
        return nullptr;
    if (auto *existing = qobject_cast<AppMotionEffect *>(_page->graphicsEffect()))
        return existing;
    if (_page->graphicsEffect())
        return nullptr; // the page draws its own effect; leave it alone
    auto *created = new AppMotionEffect(_page);
    _page->setGraphicsEffect(created);
    return created;
}

void AppPageRoute::applyTransition(double progress, bool forward)
{
    if (!_page)
        return;
    AppMotionEffect *motion = effect();
    if (!motion)
        return;
    // Without motion the page is held fully opaque and at full size at any progress, on the way
    // out too.
    if (!AppMotionPolicy::allowOneShot(_page)) {
        motion->setOpacity(1.0);
        motion->setScale(1.0);
        return;
    }
    // The clock runs linearly, so the curve is applied only here. For a contextual page with t =
    // 0.5 the opacity is 0.5 and the scale 0.996 + 0.004 * 0.5 = 0.998.
    const double t = curveFor(forward).valueForProgress(std::clamp(progress, 0.0, 1.0));
    const double begin = beginScale();
    motion->setScaleOrigin(QPointF(0.5, 0.5));
    motion->setOpacity(t);
    motion->setScale(begin + (1.0 - begin) * t);
}

void AppPageRoute::startTransition(bool forward, std::function<void()> finished)
{
    if (!_page) {
        if (finished)
            finished();
        return;
    }
    // The clock is a child of the page and goes with it. It is made once for both directions: the
    // handlers read _forwardRun when they fire and do not capture the direction.
    if (!_transition) {
        _transition = new AppMotionController(forward ? 0.0 : 1.0, {}, _page);
        QObject::connect(_transition, &AppMotionController::valueChanged, _page,
                         [this](double value) { applyTransition(value, _forwardRun); });
        QObject::connect(_transition, &AppMotionController::finished, _page, [this] {
            applyTransition(_forwardRun ? 1.0 : 0.0, _forwardRun);
            if (_forwardRun)
                dropEntranceEffect(_page);
            // _finished is emptied before the call, so a callback that starts another run can
            // store its own without losing it.
            if (std::function<void()> done = std::exchange(_finished, nullptr))
                done();
        });
    }
    // Direction and callback are stored before the clock is touched, because its handlers read
    // both and may run before animateTo() returns.
    _forwardRun = forward;
    _finished = std::move(finished);
    const std::chrono::milliseconds length = durationFor(forward);
    const double from = forward ? 0.0 : 1.0;
    const double to = forward ? 1.0 : 0.0;
    _transition->setValue(from);
    applyTransition(from, forward);
    // A zero length jumps and finishes inside this call.
    _transition->animateTo(to, length, AppMotionCurves::linear());
}

AppMotionController *AppPageRoute::transition() const
{
    return _transition;
}

bool AppPageRoute::isTransitioning() const
{
    return _transition && _transition->isAnimating();
}

void AppPageRoute::finishTransition()
{
    if (!isTransitioning())
        return;
    _transition->setValue(_transition->target());
    applyTransition(_forwardRun ? 1.0 : 0.0, _forwardRun);
    if (_forwardRun)
        dropEntranceEffect(_page);
    if (std::function<void()> done = std::exchange(_finished, nullptr))
        done();
}

bool AppPageRoute::complete(std::any value)
{
    return _result.complete(std::move(value));
}

} // namespace vevuvi
