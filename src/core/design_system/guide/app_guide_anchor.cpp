/*
 * Connects wrapped widgets to the guide system through an AppGuideScope. The anchor keeps its
 * child registered with whichever controller the scope provides, while the trigger sends a delayed
 * tour offer to AppGuideCommandBus. Both listen to controllerChanged, so the scope may receive its
 * controller after they are built.
 */
#include "core/design_system/guide/app_guide_anchor.h"

#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/guides/app_guide_command_bus.h"
#include "core/guides/app_guide_controller.h"
#include "core/guides/app_guide_scope.h"
#include "core/shared/timer_source.h"

#include <QVBoxLayout>

namespace vevuvi {

namespace {

QVBoxLayout *fillingLayout(QWidget *owner, QWidget *child)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    return layout;
}

} // namespace

AppGuideAnchor::AppGuideAnchor(QString anchorId, AppGuideScope *scope, QWidget *child, QWidget *parent)
    : QWidget(parent), _anchorId(std::move(anchorId)), _scope(scope), _child(child)
{
    fillingLayout(this, _child);
    if (_scope)
        connect(_scope, &AppGuideScope::controllerChanged, this, &AppGuideAnchor::follow);
    // The signal reports only later changes, so a controller that is already there is picked up
    // here.
    follow(AppGuideScope::maybeOf(_scope));
}

// QWidget deletes its children after this body has run, so a child still held here leaves the
// registry before it is destroyed.
AppGuideAnchor::~AppGuideAnchor()
{
    unregisterChild();
}

void AppGuideAnchor::setAnchorId(const QString &anchorId)
{
    if (anchorId == _anchorId)
        return;
    // Must come before the assignment: unregisterChild reads _anchorId, and with the new id
    // already set the entry under the old one would stay behind.
    unregisterChild();
    _anchorId = anchorId;
    registerChild();
}

// Same order as in setAnchorId: leave the old registry, switch, then join the new one. A null
// controller just leaves the child unregistered.
void AppGuideAnchor::follow(AppGuideController *controller)
{
    if (controller == _controller)
        return;
    unregisterChild();
    _controller = controller;
    registerChild();
}

void AppGuideAnchor::registerChild()
{
    if (_controller && _child)
        _controller->anchors().registerAnchor(_anchorId, _child);
}

void AppGuideAnchor::unregisterChild()
{
    if (_controller && _child)
        _controller->anchors().unregisterAnchor(_anchorId, _child);
}

AppGuideFirstVisitTrigger::AppGuideFirstVisitTrigger(QString guideId, AppGuideScope *scope, QWidget *child,
                                                     std::shared_ptr<TimerSource> timers,
                                                     std::chrono::milliseconds delay, QWidget *parent)
    : QWidget(parent),
      _guideId(std::move(guideId)),
      _scope(scope),
      _timers(timers ? std::move(timers) : std::make_shared<QtTimerSource>()),
      _delay(delay)
{
    fillingLayout(this, child);
    if (_scope)
        connect(_scope, &AppGuideScope::controllerChanged, this, [this] { maybeSchedule(); });
}

AppGuideFirstVisitTrigger::~AppGuideFirstVisitTrigger() = default;

void AppGuideFirstVisitTrigger::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    maybeSchedule();
}

void AppGuideFirstVisitTrigger::maybeSchedule()
{
    // Once for the trigger's life, and only once a scope hands down a controller.
    if (_scheduled || !isVisible() || !AppGuideScope::maybeOf(_scope))
        return;
    _scheduled = true;
    _timer = _timers->startOneShot(_delay, [this] { fire(); });
}

void AppGuideFirstVisitTrigger::fire()
{
    // Checked when the delay is over, since the user may have changed page meanwhile. The offer is
    // then dropped, and _scheduled stays set, so it is not tried again.
    const AppNavigatorHandle *navigator = AppNavigatorHandle::of(this);
    if (navigator && !navigator->isCurrent(this))
        return;
    AppGuideCommandBus::offerGuide(_guideId);
}

} // namespace vevuvi
