/*
 * Plays a one-time entrance on a wrapped child by turning a driver value from 0 to 1 into opacity
 * and offset on a graphics effect. Show, hide, reparenting, policy and scope signals all meet in
 * dependenciesChanged(), which resets when the registry has changed and then resolves or settles.
 * Resolving claims the context key and either starts the driver or leaves the child at rest.
 * During a run the driver's valueChanged signal calls applyFrame().
 */
#include "core/design_system/motion/app_first_visible_reveal.h"

#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_session_scope.h"
#include "core/design_system/motion/app_motion_visit_registry.h"

#include "core/errors/core_error.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace vevuvi {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A blank key is a programming error; fail where the reveal is made, not in a paint.
QString checkedKey(QString key)
{
    // Trimming is for the test alone: the key is kept as given, so " home" and "home" name two
    // places.
    if (key.trimmed().isEmpty())
        throw ArgumentError(u"Must not be empty."_s, u"contextKey"_s);
    return key;
}

} // namespace

AppFirstVisibleReveal::AppFirstVisibleReveal(QString contextKey, QWidget *child, QWidget *parent)
    : AppFirstVisibleReveal(std::move(contextKey), child, Options{}, parent)
{
}

AppFirstVisibleReveal::AppFirstVisibleReveal(QString contextKey, QWidget *child, Options options, QWidget *parent)
    : QWidget(parent),
      _contextKey(checkedKey(std::move(contextKey))),
      _options(options),
      _child(child),
      _driver(new AppMotionController(1.0, 0ms, this)),
      _effect(new AppMotionEffect(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
    _effect->setScaleOrigin(QPointF(0.5, 0.0));
    setGraphicsEffect(_effect);
    // The driver was created at 1, so the child is at rest until a show event or a signal resolves
    // the reveal.
    connect(_driver, &AppMotionController::valueChanged, this, &AppFirstVisibleReveal::applyFrame);
    connect(_driver, &AppMotionController::finished, this, [this] { _animating = false; });
    connect(AppMotionPolicy::notifier(), &AppMotionPolicyNotifier::changed, this,
            &AppFirstVisibleReveal::dependenciesChanged);
}

AppFirstVisibleReveal::~AppFirstVisibleReveal() = default;

void AppFirstVisibleReveal::setContextKey(QString contextKey)
{
    if (contextKey == _contextKey)
        return;
    // A blank key throws before the assignment, so the old key and its state survive.
    _contextKey = checkedKey(std::move(contextKey));
    reset();
    resolveIfVisible();
}

double AppFirstVisibleReveal::progress() const
{
    // One driver run covers delay and duration, so the delay's share is cut off the front. With a
    // 100 ms delay and a 300 ms duration, lead is 0.25; a driver value of 0.625 gives t = 0.5,
    // which then goes through the curve.
    const double total = double((_options.delay + _options.duration).count());
    if (total <= 0)
        return 1.0;
    const double v = _driver->value();
    const double lead = double(_options.delay.count()) / total;
    if (v <= lead)
        return 0.0;
    const double t = lead >= 1.0 ? 1.0 : (v - lead) / (1.0 - lead);
    return std::clamp(AppMotionCurves::emphasizedDecelerate().valueForProgress(std::clamp(t, 0.0, 1.0)), 0.0, 1.0);
}

double AppFirstVisibleReveal::shownOpacity() const
{
    return std::clamp(_options.beginOpacity + (1.0 - _options.beginOpacity) * progress(), 0.0, 1.0);
}

QPointF AppFirstVisibleReveal::shownOffset() const
{
    return _options.beginOffset * (1.0 - progress());
}

void AppFirstVisibleReveal::applyFrame()
{
    _effect->setOpacity(shownOpacity());
    _effect->setOffset(shownOffset());
}

void AppFirstVisibleReveal::reset()
{
    // setValue() stops a run without emitting finished, so _animating is cleared by hand below.
    // applyFrame() is called as well because the driver stays silent when its value is already 1.
    _driver->setValue(1.0);
    _resolved = false;
    _animating = false;
    _locallyClaimed = false;
    applyFrame();
}

void AppFirstVisibleReveal::watchScope()
{
    AppMotionSessionScope *scope = AppMotionSessionScope::of(this);
    if (scope == _watchedScope)
        return;
    if (_watchedScope)
        disconnect(_watchedScope, nullptr, this, nullptr);
    _watchedScope = scope;
    if (scope)
        connect(scope, &AppMotionSessionScope::registryReplaced, this, &AppFirstVisibleReveal::dependenciesChanged);
}

void AppFirstVisibleReveal::dependenciesChanged()
{
    watchScope();
    AppMotionVisitRegistry *inScope = AppMotionSessionScope::read(this);
    // A destroyed registry turns _registry null, which looks the same as having had none;
    // _seenRegistry remembers that there was one, so the reset still happens.
    const bool lastSeenGone = _seenRegistry && !_registry;
    if (inScope != _registry.data() || lastSeenGone) {
        _registry = inScope;
        _seenRegistry = inScope != nullptr;
        reset();
    }
    if (AppMotionPolicy::isVisible(this)) {
        resolveIfVisible();
    } else if (_animating) {
        // Hidden midway: the run jumps to rest, and _resolved stays true, so showing the widget
        // again does not replay it.
        _driver->setValue(1.0);
        _animating = false;
    }
}

void AppFirstVisibleReveal::resolveIfVisible()
{
    if (_resolved || !AppMotionPolicy::isVisible(this))
        return;
    AppMotionVisitRegistry *registry = _registry ? _registry.data() : AppMotionSessionScope::read(this);
    // The key is claimed before motion is checked, so a visit with motion switched off still
    // spends it.
    const bool firstVisit = registry ? registry->claim(_contextKey) : !_locallyClaimed;
    _locallyClaimed = true;
    _resolved = true;
    const auto total = _options.delay + _options.duration;
    if (firstVisit && AppMotionPolicy::allowOneShot(this) && total > 0ms) {
        _animating = true;
        _driver->setDuration(total);
        // Starting from 0 gives forward() the full distance, so the run lasts the whole total.
        _driver->setValue(0.0);
        applyFrame();
        _driver->forward();
    } else {
        _driver->setValue(1.0);
        applyFrame();
    }
}

void AppFirstVisibleReveal::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    dependenciesChanged();
}

void AppFirstVisibleReveal::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    dependenciesChanged();
}

bool AppFirstVisibleReveal::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange)
        dependenciesChanged();
    return handled;
}

} // namespace vevuvi
