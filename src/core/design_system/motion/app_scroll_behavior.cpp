#include "core/design_system/motion/app_scroll_behavior.h"

#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadialGradient>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace vevuvi {

using namespace std::chrono_literals;

namespace {

constexpr std::array<Qt::Edge, 4> edges{Qt::TopEdge, Qt::LeftEdge, Qt::RightEdge, Qt::BottomEdge};

std::size_t indexOf(Qt::Edge edge)
{
    switch (edge) {
    case Qt::TopEdge:
        return 0;
    case Qt::LeftEdge:
        return 1;
    case Qt::RightEdge:
        return 2;
    case Qt::BottomEdge:
        break;
    }
    return 3;
}

// The press a behaviour took, so that the copies of it that travel up to the parents (and
// the outer areas' filters) leave it alone.
struct Claim {
    QPointer<AppScrollBehavior> owner;
    QPointF globalPosition;
    quint64 timestamp = 0;
};

Claim &claim()
{
    static Claim value;
    return value;
}

bool isSamePress(const Claim &c, const QMouseEvent *event)
{
    return c.owner && c.globalPosition == event->globalPosition() && c.timestamp == event->timestamp();
}

// Widgets whose own dragging means something else than scrolling.
bool dragsByItself(const QWidget *widget)
{
    return qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const QLineEdit *>(widget)
           || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
           || qobject_cast<const QAbstractSpinBox *>(widget);
}

// The area whose viewport `widget` is, when that area opted in.
AppScrollBehavior *behaviourOfViewport(const QWidget *widget)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
    if (!area || area->viewport() != widget)
        return nullptr;
    return AppScrollBehavior::of(area);
}

} // namespace

// Draws the glow above the content, at each edge the user pulled past.
class AppScrollBehavior::GlowOverlay : public QWidget {
public:
    GlowOverlay(AppScrollBehavior *behaviour, QWidget *viewport) : QWidget(viewport), _behaviour(behaviour)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QColor color = _behaviour->glowColor();
        QColor clear = color;
        clear.setAlpha(0);
        const double w = width();
        const double h = height();
        for (const Qt::Edge edge : edges) {
            const double depth = _behaviour->glowDepth(edge);
            if (depth <= 0)
                continue;
            // Half an ellipse grown from the middle of the edge, fading towards its rim.
            QPointF centre;
            QSizeF radii;
            switch (edge) {
            case Qt::TopEdge:
                centre = {w / 2, 0};
                radii = {w * 0.7, depth};
                break;
            case Qt::BottomEdge:
                centre = {w / 2, h};
                radii = {w * 0.7, depth};
                break;
            case Qt::LeftEdge:
                centre = {0, h / 2};
                radii = {depth, h * 0.7};
                break;
            case Qt::RightEdge:
                centre = {w, h / 2};
                radii = {depth, h * 0.7};
                break;
            }
            QRadialGradient gradient(QPointF(0, 0), 1.0);
            gradient.setColorAt(0.0, color);
            gradient.setColorAt(0.55, color);
            gradient.setColorAt(1.0, clear);
            painter.save();
            painter.translate(centre);
            painter.scale(radii.width(), radii.height());
            painter.setBrush(gradient);
            painter.drawEllipse(QPointF(0, 0), 1.0, 1.0);
            painter.restore();
        }
    }

private:
    AppScrollBehavior *_behaviour;
};

AppScrollBehavior *AppScrollBehavior::install(QAbstractScrollArea *area)
{
    if (!area)
        return nullptr;
    if (AppScrollBehavior *existing = of(area))
        return existing;
    return new AppScrollBehavior(area);
}

AppScrollBehavior *AppScrollBehavior::of(const QAbstractScrollArea *area)
{
    return area ? area->findChild<AppScrollBehavior *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

AppScrollBehavior::AppScrollBehavior(QAbstractScrollArea *area)
    : QObject(area), _area(area), _recede(new AppMotionController(1.0, AppMotionDurations::standard, this))
{
    _overlay = new GlowOverlay(this, area->viewport());
    fitOverlay();
    _overlay->show();
    connect(_recede, &AppMotionController::valueChanged, _overlay.data(), qOverload<>(&QWidget::update));
    connect(_recede, &AppMotionController::finished, this, [this] {
        if (_recede->value() <= 0.0 && !_dragging)
            _overscroll.fill(0.0);
    });
    // Item views scroll the viewport's children with the content: put the glow back.
    for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &AppScrollBehavior::fitOverlay);
    qApp->installEventFilter(this);
}

AppScrollBehavior::~AppScrollBehavior()
{
    if (claim().owner == this)
        claim() = {};
    _recede->disconnect(this);
}

QAbstractScrollArea *AppScrollBehavior::area() const
{
    return _area;
}

double AppScrollBehavior::overscroll(Qt::Edge edge) const
{
    return _overscroll[indexOf(edge)];
}

double AppScrollBehavior::glowDepth(Qt::Edge edge) const
{
    if (!_area)
        return 0.0;
    const QWidget *viewport = _area->viewport();
    const double across = (edge == Qt::TopEdge || edge == Qt::BottomEdge) ? viewport->height() : viewport->width();
    const double depth = std::min({overscroll(edge) / 2.0, maxGlowDepth, across / 4.0});
    return std::max(0.0, depth * _recede->value());
}

QColor AppScrollBehavior::glowColor() const
{
    const QWidget *context = _area ? _area->viewport() : nullptr;
    return withOpacity(AppTheme::of(context).colorScheme.primary, glowOpacity);
}

void AppScrollBehavior::fitOverlay()
{
    if (!_area || !_overlay)
        return;
    _overlay->setGeometry(_area->viewport()->rect());
    _overlay->raise();
}

bool AppScrollBehavior::ownsPress(QWidget *receiver) const
{
    if (!_area)
        return false;
    for (QWidget *w = receiver; w; w = w->parentWidget()) {
        if (AppScrollBehavior *behaviour = behaviourOfViewport(w))
            return behaviour == this;
        if (dragsByItself(w))
            return false;
    }
    return false;
}

bool AppScrollBehavior::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (_area && watched == _area->viewport())
            fitOverlay();
        return false;
    case QEvent::ChildAdded:
        // New content goes under the glow.
        if (_area && watched == _area->viewport() && _overlay)
            _overlay->raise();
        return false;
    case QEvent::MouseButtonPress: {
        if (_cancelling)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (isSamePress(claim(), mouse)) {
            // A copy on its way to the parents, or another area's press; a gesture this
            // behaviour still held (its release never came) is over.
            if (_armed && claim().owner != this)
                release();
            return false;
        }
        if (_armed)
            release(); // a new press: whatever this behaviour held is over
        auto *widget = qobject_cast<QWidget *>(watched);
        if (mouse->button() != Qt::LeftButton || !widget || !ownsPress(widget))
            return false;
        claim() = {this, mouse->globalPosition(), mouse->timestamp()};
        press(widget, mouse);
        return false;
    }
    case QEvent::MouseMove: {
        if (!_armed || _cancelling)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!(mouse->buttons() & Qt::LeftButton)) {
            release();
            return false;
        }
        if (!_dragging) {
            const QPointF moved = mouse->globalPosition() - _pressPosition;
            if (moved.manhattanLength() < QApplication::startDragDistance())
                return false;
            const auto scrollable = [](const QScrollBar *bar) { return bar->maximum() > bar->minimum(); };
            if (!_area || !(scrollable(_area->horizontalScrollBar()) || scrollable(_area->verticalScrollBar()))) {
                release(); // nothing to scroll: the gesture stays the content's
                return false;
            }
            _dragging = true;
            // Keep what is still glowing, as the new pull starts from there.
            for (double &pulled : _overscroll)
                pulled *= _recede->value();
            _recede->setValue(1.0);
            _remainder.fill(0.0);
            _lastPosition = _pressPosition;
            cancelPressOf(_pressReceiver);
            fitOverlay();
        }
        dragTo(mouse->globalPosition());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!_armed || _cancelling)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const bool wasDragging = _dragging;
        release();
        return wasDragging; // the release of a drag is nobody's click
    }
    default:
        return false;
    }
}

void AppScrollBehavior::press(QWidget *receiver, const QMouseEvent *event)
{
    _armed = true;
    _dragging = false;
    _pressReceiver = receiver;
    _pressPosition = event->globalPosition();
    _lastPosition = _pressPosition;
}

void AppScrollBehavior::dragTo(QPointF globalPosition)
{
    const QPointF delta = globalPosition - _lastPosition;
    _lastPosition = globalPosition;
    scrollAxis(Qt::Horizontal, delta.x());
    scrollAxis(Qt::Vertical, delta.y());
    if (_overlay)
        _overlay->update();
}

void AppScrollBehavior::scrollAxis(Qt::Orientation orientation, double delta)
{
    if (!_area || delta == 0.0)
        return;
    const bool vertical = orientation == Qt::Vertical;
    QScrollBar *bar = vertical ? _area->verticalScrollBar() : _area->horizontalScrollBar();
    if (bar->maximum() <= bar->minimum())
        return;
    const bool rtl = _area->isRightToLeft();
    // The content follows the pointer. Right to left, a larger horizontal value shows what
    // lies further left, so the sign turns.
    double step = (!vertical && rtl) ? delta : -delta;
    const Qt::Edge startEdge = vertical ? Qt::TopEdge : (rtl ? Qt::RightEdge : Qt::LeftEdge);
    const Qt::Edge endEdge = vertical ? Qt::BottomEdge : (rtl ? Qt::LeftEdge : Qt::RightEdge);
    double &atStart = _overscroll[indexOf(startEdge)];
    double &atEnd = _overscroll[indexOf(endEdge)];
    // Moving back first takes in what was pulled past an end.
    if (step > 0 && atStart > 0) {
        const double taken = std::min(step, atStart);
        atStart -= taken;
        step -= taken;
    } else if (step < 0 && atEnd > 0) {
        const double taken = std::min(-step, atEnd);
        atEnd -= taken;
        step += taken;
    }
    if (step == 0.0)
        return;
    double &remainder = _remainder[vertical ? 1 : 0];
    const double exact = bar->value() + remainder + step;
    const double lowest = bar->minimum();
    const double highest = bar->maximum();
    if (exact < lowest)
        atStart += lowest - exact;
    else if (exact > highest)
        atEnd += exact - highest;
    const double kept = std::clamp(exact, lowest, highest);
    const int value = int(std::lround(kept));
    remainder = kept - value;
    bar->setValue(value);
}

void AppScrollBehavior::release()
{
    const bool wasDragging = _dragging;
    _armed = false;
    _dragging = false;
    _pressReceiver = nullptr;
    if (claim().owner == this)
        claim() = {};
    if (!wasDragging)
        return;
    const bool glowing = std::any_of(_overscroll.begin(), _overscroll.end(), [](double v) { return v > 0; });
    if (!glowing)
        return;
    const QWidget *context = _area ? _area->viewport() : nullptr;
    const std::chrono::milliseconds length = AppMotionPolicy::effectiveDuration(context, AppMotionDurations::standard);
    if (length <= 0ms) {
        _recede->setValue(0.0);
        _overscroll.fill(0.0);
        if (_overlay)
            _overlay->update();
        return;
    }
    _recede->animateTo(0.0, length, AppMotionCurves::easeOutCubic());
}

void AppScrollBehavior::cancelPressOf(QWidget *receiver)
{
    if (!receiver)
        return;
    // A release far outside the widget: buttons and cards drop their pressed look and do not fire.
    const QPointF outside(-1e5, -1e5);
    QMouseEvent cancel(QEvent::MouseButtonRelease, outside, receiver->mapToGlobal(outside), Qt::LeftButton,
                       Qt::NoButton, QGuiApplication::keyboardModifiers());
    _cancelling = true;
    QApplication::sendEvent(receiver, &cancel);
    _cancelling = false;
}

} // namespace vevuvi
