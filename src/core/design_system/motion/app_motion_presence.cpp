/*
 * Grows and shrinks a child along one axis as a presence value moves between 0 and 1, scaling the
 * size reported to the layout while the child keeps its full extent on that axis. setPresent()
 * picks the target and starts the controller, whose value changes come back through applyFrame()
 * for opacity, visibility and geometry. At 0 the widget hides itself and sets _collapsed, which
 * tells its own hiding from hiding by its surroundings. The latter sends a running animation to
 * its end.
 */
#include "core/design_system/motion/app_motion_presence.h"

#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/preferred_size.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace vevuvi {

using namespace std::chrono_literals;

AppMotionPresence::AppMotionPresence(bool visible, QWidget *child, QWidget *parent)
    : AppMotionPresence(visible, child, Options{}, parent)
{
}

AppMotionPresence::AppMotionPresence(bool visible, QWidget *child, Options options, QWidget *parent)
    : QWidget(parent),
      _child(child),
      _options(std::move(options)),
      _controller(new AppMotionController(visible ? 1.0 : 0.0, _options.duration, this)),
      _effect(new AppMotionEffect(this)),
      _present(visible)
{
    if (child) {
        child->setParent(this);
        child->installEventFilter(this);
        child->show();
    }
    setGraphicsEffect(_effect);
    connect(_controller, &AppMotionController::valueChanged, this, &AppMotionPresence::applyFrame);
    connect(AppMotionPolicy::notifier(), &AppMotionPolicyNotifier::changed, this,
            &AppMotionPresence::surroundingsChanged);
    // The starting value needs a frame of its own; for a block that starts absent this is what
    // hides it.
    applyFrame();
}

AppMotionPresence::~AppMotionPresence()
{
    _controller->disconnect(this);
}

double AppMotionPresence::presence() const
{
    return std::clamp(_controller->value(), 0.0, 1.0);
}

const QWidget *AppMotionPresence::policyContext() const
{
    // A collapsed block hides itself; whether it may grow again is its parent's question.
    return _collapsed && parentWidget() ? parentWidget() : this;
}

void AppMotionPresence::setPresent(bool present)
{
    if (present == _present)
        return;
    _present = present;
    const double target = present ? 1.0 : 0.0;
    if (_collapsed && present) {
        // The block is shown before the policy is asked: with _collapsed cleared the context is
        // this widget, and while hidden it would be refused any motion.
        _collapsed = false;
        show();
    }
    const auto length = AppMotionPolicy::effectiveDuration(policyContext(), _options.duration);
    if (length <= 0ms) {
        _controller->setValue(target);
        applyFrame();
        return;
    }
    // A change of direction takes a matching share of the time: from 0.25 back to 1 with a length
    // of 200 ms it runs for 0.75 × 200 = 150 ms.
    const double distance = std::abs(target - _controller->value());
    _controller->animateTo(target, std::chrono::milliseconds(std::llround(double(length.count()) * distance)),
                           _options.curve);
}

void AppMotionPresence::applyFrame()
{
    const double v = presence();
    _effect->setOpacity(v);
    if (v <= 0.0) {
        if (!_collapsed) {
            // Set before hide(), which can run hideEvent() at once; that handler must see that the
            // block is hiding itself.
            _collapsed = true;
            hide();
        }
    } else if (_collapsed) {
        _collapsed = false;
        show();
    }
    placeChild();
    updateGeometry();
}

void AppMotionPresence::surroundingsChanged()
{
    if (_controller->isAnimating() && !AppMotionPolicy::isVisible(policyContext()))
        _controller->jumpToEnd();
}

void AppMotionPresence::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!_collapsed)
        surroundingsChanged();
}

QSize AppMotionPresence::childFullSize(int width) const
{
    const QSize hint = motion_detail::preferredSize(_child);
    if (_options.axis == AppMotionPresenceAxis::vertical)
        return QSize(hint.width(), motion_detail::preferredHeight(_child, width));
    return hint;
}

QSize AppMotionPresence::sizeHint() const
{
    const QSize full = childFullSize(width());
    const double v = presence();
    if (_options.axis == AppMotionPresenceAxis::vertical)
        return QSize(full.width(), int(std::lround(full.height() * v)));
    // A child of 120 by 40 at presence 0.5 is reported as 60 by 40.
    return QSize(int(std::lround(full.width() * v)), full.height());
}

QSize AppMotionPresence::minimumSizeHint() const
{
    const QSize shown = sizeHint();
    // Along the moving axis the minimum equals the hint, so a tight layout does not squeeze the
    // block below its current frame; across it the block may shrink to 0.
    return _options.axis == AppMotionPresenceAxis::vertical ? QSize(0, shown.height()) : QSize(shown.width(), 0);
}

bool AppMotionPresence::hasHeightForWidth() const
{
    return _options.axis == AppMotionPresenceAxis::vertical && _child && _child->hasHeightForWidth();
}

int AppMotionPresence::heightForWidth(int width) const
{
    return int(std::lround(childFullSize(width).height() * presence()));
}

void AppMotionPresence::placeChild()
{
    if (!_child)
        return;
    const QSize full = childFullSize(width());
    if (_options.axis == AppMotionPresenceAxis::vertical) {
        _child->setGeometry(0, 0, width(), full.height());
    } else {
        // Right-to-left keeps the child's right edge on the block's: a width of 60 with a full 120
        // gives x = -60, so the left part is cut off.
        const int x = isRightToLeft() ? width() - full.width() : 0;
        _child->setGeometry(x, 0, full.width(), height());
    }
}

void AppMotionPresence::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChild();
}

bool AppMotionPresence::event(QEvent *event)
{
    // The child's updateGeometry() posts its request to this widget when there is no layout to
    // take it; eventFilter() covers requests sent to the child itself.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeChild();
    }
    return QWidget::event(event);
}

bool AppMotionPresence::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _child && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeChild();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vevuvi
