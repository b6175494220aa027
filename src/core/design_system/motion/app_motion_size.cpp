#include "core/design_system/motion/app_motion_size.h"

#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/preferred_size.h"

#include <QEvent>

#include <cmath>

namespace vevuvi {

using namespace std::chrono_literals;

AppMotionSize::AppMotionSize(QWidget *child, Qt::Alignment alignment, QWidget *parent)
    : QWidget(parent),
      _alignment(alignment),
      _stack(new AppCrossFadeStack(this)),
      _driver(new AppMotionController(1.0, AppMotionDurations::standard, this)),
      _duration(AppMotionDurations::standard),
      _curve(AppMotionCurves::standard())
{
    _stack->installEventFilter(this);
    connect(_driver, &AppMotionController::valueChanged, this, [this] { updateGeometry(); });
    if (child)
        _stack->replace(child);
    _to = _from = measure();
    placeStack();
}

AppMotionSize::~AppMotionSize()
{
    _driver->disconnect(this);
}

QWidget *AppMotionSize::child() const
{
    return _stack->current();
}

void AppMotionSize::setChild(QWidget *child, QString key)
{
    QWidget *old = _stack->current();
    const bool sameKind = old && child && old->metaObject() == child->metaObject() && key == _childKey;
    _childKey = std::move(key);
    if (!old || sameKind) {
        _stack->replace(child);
    } else {
        _stack->switchTo(child, AppCrossFadeStack::Transition{
                                    .duration = AppMotionPolicy::effectiveDuration(this, AppMotionDurations::quick),
                                    .enterCurve = AppMotionCurves::emphasizedDecelerate(),
                                    .leaveCurve = AppMotionCurves::emphasizedAccelerate(),
                                    .beginScale = 0.985,
                                });
    }
    retarget();
}

void AppMotionSize::setSizeMotion(std::chrono::milliseconds duration, QEasingCurve curve)
{
    _duration = duration;
    _curve = std::move(curve);
}

QSize AppMotionSize::measure() const
{
    const QSize hint = motion_detail::preferredSize(_stack);
    const int w = width() > 0 ? width() : hint.width();
    return QSize(hint.width(), motion_detail::preferredHeight(_stack, w));
}

QSize AppMotionSize::shownSize() const
{
    const double t = _curve.valueForProgress(_driver->value());
    return QSize(int(std::lround(_from.width() + (_to.width() - _from.width()) * t)),
                 int(std::lround(_from.height() + (_to.height() - _from.height()) * t)));
}

void AppMotionSize::retarget()
{
    if (_measuring)
        return;
    _measuring = true;
    const QSize target = measure();
    _measuring = false;
    if (target == _to)
        return;
    const auto length = AppMotionPolicy::effectiveDuration(this, _duration);
    if (length <= 0ms) {
        _from = _to = target;
        _driver->setValue(1.0);
    } else {
        _from = shownSize();
        _to = target;
        _driver->setDuration(length);
        _driver->setValue(0.0);
        _driver->forward();
    }
    placeStack();
    updateGeometry();
}

void AppMotionSize::placeStack()
{
    // The content keeps its final size; the box clips it while it grows or shrinks.
    const int w = width();
    const int h = std::max(_to.height(), 0);
    int contentWidth = w;
    if (_stack->maximumWidth() < w)
        contentWidth = _stack->maximumWidth();
    int x = 0;
    if (_alignment & Qt::AlignHCenter)
        x = (w - contentWidth) / 2;
    else if (isRightToLeft())
        x = w - contentWidth;
    _stack->setGeometry(x, 0, contentWidth, h);
}

QSize AppMotionSize::sizeHint() const
{
    return shownSize();
}

QSize AppMotionSize::minimumSizeHint() const
{
    return QSize(0, shownSize().height());
}

void AppMotionSize::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    retarget();
    placeStack();
}

bool AppMotionSize::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        retarget();
    return QWidget::event(event);
}

bool AppMotionSize::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _stack && event->type() == QEvent::LayoutRequest)
        retarget();
    return QWidget::eventFilter(watched, event);
}

} // namespace vevuvi
