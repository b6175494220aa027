/*
 * Drives one entry's transition from a single progress value held by the controller: a value
 * change updates opacity, scale and offset and makes the surrounding layout ask for the height
 * again. The content is placed by hand at its full height while the slot reports a height scaled
 * by the eased value. A slot rests at 1 until told otherwise; leave() ends in left(), on which the
 * owner is expected to take the slot out.
 */
#include "core/design_system/motion/app_motion_entity_slot.h"

#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/motion/preferred_size.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace vevuvi {

using namespace std::chrono_literals;

AppMotionEntitySlot::AppMotionEntitySlot(QWidget *content, QWidget *parent)
    : QWidget(parent), _driver(new AppMotionController(1.0, 0ms, this)), _effect(new AppMotionEffect(this))
{
    _effect->setScaleOrigin(QPointF(0.5, 0.0));
    setGraphicsEffect(_effect);
    connect(_driver, &AppMotionController::valueChanged, this, &AppMotionEntitySlot::applyFrame);
    connect(_driver, &AppMotionController::finished, this, [this] {
        // The driver finishes after an entrance as well, which must not be reported as leaving.
        if (_leaving)
            Q_EMIT left();
    });
    setContent(content);
}

AppMotionEntitySlot::~AppMotionEntitySlot()
{
    // The driver is a child that outlives this destructor's body, so its signals are cut off from
    // a half-destroyed slot.
    _driver->disconnect(this);
}

void AppMotionEntitySlot::setContent(QWidget *content)
{
    if (content == _content)
        return;
    // The old view is gone on return, so callers must not keep pointers to it.
    delete _content.data();
    _content = content;
    if (content) {
        if (content->parentWidget() != this)
            content->setParent(this);
        content->installEventFilter(this);
        content->show();
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(hasHeightForWidth());
    setSizePolicy(policy);
    placeContent();
    updateGeometry();
}

void AppMotionEntitySlot::enter(std::chrono::milliseconds duration)
{
    _leaving = false;
    _driver->setDuration(duration);
    if (duration <= 0ms) {
        _driver->setValue(1.0);
        return;
    }
    _driver->setValue(0.0);
    _driver->forward();
}

void AppMotionEntitySlot::leave(std::chrono::milliseconds duration)
{
    _leaving = true;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _driver->setDuration(duration);
    if (duration <= 0ms) {
        _driver->setValue(0.0);
        Q_EMIT left();
        return;
    }
    // No starting value is set here, unlike in enter(), so an entry removed halfway in does not
    // first jump to full size.
    _driver->reverse();
}

bool AppMotionEntitySlot::isEntering() const
{
    return !_leaving && _driver->isAnimating();
}

double AppMotionEntitySlot::shown() const
{
    const double t = _driver->value();
    // The ends bypass the curve so that they are exactly 0 and 1; in between, the clamp cuts off
    // any overshoot.
    if (t <= 0.0 || t >= 1.0)
        return t;
    const QEasingCurve &curve = _leaving ? AppMotionCurves::emphasizedAccelerate() : AppMotionCurves::standard();
    return std::clamp(curve.valueForProgress(t), 0.0, 1.0);
}

void AppMotionEntitySlot::applyFrame()
{
    // At an eased value of 0.5 and a content height of 200, the scale is 0.9925, the offset 2.5
    // and the reported height 100.
    const double v = shown();
    _effect->setOpacity(v);
    _effect->setScale(0.985 + 0.015 * v);
    _effect->setOffset(QPointF(0.0, 0.025 * (1.0 - v) * contentHeight(width())));
    updateGeometry();
}

int AppMotionEntitySlot::contentHeight(int width) const
{
    return motion_detail::preferredHeight(_content, width);
}

QSize AppMotionEntitySlot::sizeHint() const
{
    const QSize hint = motion_detail::preferredSize(_content);
    return QSize(hint.width(), int(std::lround(contentHeight(width()) * shown())));
}

QSize AppMotionEntitySlot::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

bool AppMotionEntitySlot::hasHeightForWidth() const
{
    return _content && _content->hasHeightForWidth();
}

int AppMotionEntitySlot::heightForWidth(int width) const
{
    return int(std::lround(contentHeight(width) * shown()));
}

void AppMotionEntitySlot::placeContent()
{
    if (_content)
        _content->setGeometry(0, 0, width(), contentHeight(width()));
}

void AppMotionEntitySlot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeContent();
}

bool AppMotionEntitySlot::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _content && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        // Placed again here because the slot may end up with the same size as before and then gets
        // no resizeEvent().
        placeContent();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vevuvi
