/*
 * Turns mouse, hover, focus and key events into three flags, and changes of those flags into
 * motion. Pressed and hovered together choose the scale target; focused, along with the focusRing
 * option, chooses the ring target. The scale is drawn by a graphics effect, the highlight and the
 * ring by an overlay above the child. Taps by mouse, key or accessibility action all end in
 * activate(). Without a tap action the flags are cleared and presses go on to QWidget.
 */
#include "core/design_system/motion/app_tactile_surface.h"

#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace vevuvi {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A button when it has a tap action, with its selected state and label.
class TactileAccessible : public QAccessibleWidget {
public:
    explicit TactileAccessible(AppTactileSurface *surface)
        : QAccessibleWidget(surface, surface->isInteractive() ? QAccessible::Button : QAccessible::Grouping)
    {
    }

    // Asked anew each time, because setOnTap() can add or remove the action after this object was
    // made, while the role handed to the base constructor stays fixed.
    QAccessible::Role role() const override
    {
        return surface()->isInteractive() ? QAccessible::Button : QAccessible::Grouping;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = surface()->isInteractive();
        s.selected = surface()->options().selected;
        s.focusable = surface()->isInteractive();
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        // An empty label leaves the name to QAccessibleWidget.
        if (t == QAccessible::Name && !surface()->options().semanticLabel.isEmpty())
            return surface()->options().semanticLabel;
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return surface()->isInteractive() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction())
            surface()->activate();
    }

private:
    AppTactileSurface *surface() const { return static_cast<AppTactileSurface *>(widget()); }
};

// Qt tries the class names up the inheritance chain, so subclasses get this interface too unless a
// factory answers for them first. Null lets Qt go on looking.
QAccessibleInterface *tactileFactory(const QString &className, QObject *object)
{
    if (className == u"vevuvi::AppTactileSurface"_s && object && object->isWidgetType())
        return new TactileAccessible(static_cast<AppTactileSurface *>(object));
    return nullptr;
}

// Focus from a click, or from the window becoming active again, is not counted, so neither draws
// the ring.
bool isKeyboardReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

} // namespace

// Draws the hover and press highlight and the focus ring above the content.
class AppTactileSurface::Overlay : public QWidget {
public:
    explicit Overlay(AppTactileSurface *surface) : QWidget(surface), _surface(surface)
    {
        // The overlay covers the whole surface and would otherwise take the presses meant for the
        // child and the surface.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeData &theme = AppTheme::of(this);
        const double radius = _surface->options().borderRadius;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset is half the 1.5 pen width, so the ring's outer edge meets the widget's edge
        // and is not cut off.
        const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        QPainterPath shape;
        shape.addRoundedRect(box, radius, radius);
        // While the mouse button is down both flags are usually set; the pressed colour wins.
        if (_surface->isPressed())
            painter.fillPath(shape, theme.highlightColor);
        else if (_surface->isHovered())
            painter.fillPath(shape, theme.hoverColor);
        const double ring = _surface->ringStrength();
        if (ring > 0.0) {
            // Ring strength scales the opacity: at 0.5 the primary colour is drawn at 0.31.
            QPen pen(withOpacity(theme.colorScheme.primary, 0.62 * ring), 1.5);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(shape);
        }
    }

private:
    AppTactileSurface *_surface;
};

AppTactileSurface::AppTactileSurface(QWidget *child, Options options, QWidget *parent)
    : QWidget(parent),
      _child(child),
      _options(std::move(options)),
      _scale(new AppMotionController(1.0, AppMotionCurves::springSettle, this)),
      _ring(new AppMotionController(0.0, AppMotionDurations::quick, this)),
      _effect(new AppMotionEffect(this)),
      _overlay(nullptr)
{
    // A static initialiser runs once, so the factory is installed with the first surface and not
    // again for later ones.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&tactileFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    // The hover target of 1.006 lies above 1 and a spring can overshoot its target, so the value
    // must not be held within bounds.
    _scale->setBounded(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
    // Created after the child was added and then raised, so that it paints above it.
    _overlay = new Overlay(this);
    _overlay->raise();
    setGraphicsEffect(_effect);
    setAttribute(Qt::WA_Hover);
    connect(_scale, &AppMotionController::valueChanged, this, [this](double v) {
        // The effect is null while an enclosing widget draws the scale; the controller keeps
        // running for that widget to follow.
        if (_effect)
            _effect->setScale(v);
    });
    connect(_ring, &AppMotionController::valueChanged, _overlay, qOverload<>(&QWidget::update));
    applyInteractivity();
}

AppTactileSurface::~AppTactileSurface()
{
    // The controllers are children and are deleted only after this body, so their signals are cut
    // first. The ring's receiver is the overlay, not this surface, hence the disconnect from
    // everything.
    _scale->disconnect(this);
    _ring->disconnect();
}

double AppTactileSurface::scaleTargetFor(bool pressed, bool hovered)
{
    if (pressed)
        return pressedScale;
    if (hovered)
        return hoveredScale;
    return 1.0;
}

double AppTactileSurface::scale() const
{
    return _scale->value();
}

double AppTactileSurface::ringStrength() const
{
    return _ring->value();
}

void AppTactileSurface::applyInteractivity()
{
    if (isInteractive()) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    } else {
        unsetCursor();
        setFocusPolicy(Qt::NoFocus);
        // Clearing the flags lets a surface that loses its action in the middle of a press or
        // hover settle back to rest.
        setPressed(false);
        setHovered(false);
        setFocused(false);
    }
}

void AppTactileSurface::setOnTap(std::function<void()> onTap)
{
    _options.onTap = std::move(onTap);
    applyInteractivity();
}

void AppTactileSurface::setSelected(bool selected)
{
    if (selected == _options.selected)
        return;
    _options.selected = selected;
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        // Marks which state bit changed, not its new value; that is read through state().
        changed.selected = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void AppTactileSurface::setSemanticLabel(QString label)
{
    _options.semanticLabel = std::move(label);
    setAccessibleName(_options.semanticLabel);
}

void AppTactileSurface::setFocusRing(bool enabled)
{
    _options.focusRing = enabled;
    settleRing();
}

void AppTactileSurface::setDrawsOwnScale(bool on)
{
    if (on == drawsOwnScale())
        return;
    if (on) {
        _effect = new AppMotionEffect(this);
        // Starts from the controller's present value, so switching in the middle of a spring does
        // not jump.
        _effect->setScale(_scale->value());
        setGraphicsEffect(_effect);
    } else {
        // Cleared along with the effect, because the scale handler and drawsOwnScale() both go by
        // this pointer.
        _effect = nullptr;
        setGraphicsEffect(nullptr); // deletes the effect
    }
}

void AppTactileSurface::setBorderRadius(double radius)
{
    _options.borderRadius = radius;
    _overlay->update();
}

void AppTactileSurface::setPressed(bool pressed)
{
    if (pressed == _pressed)
        return;
    // The flag is stored before settling, because settleScale() works out its target from the
    // flags.
    _pressed = pressed;
    settleScale();
    _overlay->update();
}

void AppTactileSurface::setHovered(bool hovered)
{
    if (hovered == _hovered)
        return;
    _hovered = hovered;
    settleScale();
    _overlay->update();
}

void AppTactileSurface::setFocused(bool focused)
{
    if (focused == _focused)
        return;
    _focused = focused;
    settleRing();
}

void AppTactileSurface::settleScale()
{
    const double target = scaleTargetFor(_pressed, _hovered);
    // Where one-shot motion is not allowed, the scale jumps straight to its target.
    if (AppMotionPolicy::allowOneShot(this))
        _scale->animateTo(target, AppMotionCurves::springSettle, AppMotionCurves::spring());
    else
        _scale->setValue(target);
}

void AppTactileSurface::settleRing()
{
    const double target = (_options.focusRing && _focused) ? 1.0 : 0.0;
    // The policy can shorten the duration to zero, and the ring then appears or vanishes in one
    // step.
    const auto length = AppMotionPolicy::effectiveDuration(this, AppMotionDurations::quick);
    if (length <= 0ms)
        _ring->setValue(target);
    else
        _ring->animateTo(target, length, AppMotionCurves::standard());
    _overlay->update();
}

void AppTactileSurface::activate()
{
    if (!isInteractive())
        return;
    AppHaptics::play(_options.haptic);
    // The action may delete this surface; copy it first.
    const std::function<void()> action = _options.onTap;
    // Becomes null if the action deletes the surface, and the signal is then not sent.
    QPointer<AppTactileSurface> self(this);
    action();
    if (self)
        Q_EMIT tapped();
}

void AppTactileSurface::mousePressEvent(QMouseEvent *event)
{
    if (!isInteractive() || event->button() != Qt::LeftButton) {
        // QWidget ignores the event, which lets it travel on to the parent.
        QWidget::mousePressEvent(event);
        return;
    }
    setPressed(true);
    event->accept();
}

void AppTactileSurface::mouseMoveEvent(QMouseEvent *event)
{
    // Leaving the bounds ends the press for good: moving back in does not set the flag again, so
    // the release does not activate.
    if (_pressed && !rect().contains(event->position().toPoint()))
        setPressed(false);
    QWidget::mouseMoveEvent(event);
}

void AppTactileSurface::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isInteractive() || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Read before setPressed() clears it; the check below needs the old value.
    const bool wasPressed = _pressed;
    setPressed(false);
    event->accept();
    // Comes last because the action may delete this surface, and nothing here may touch it
    // afterwards.
    if (wasPressed && rect().contains(event->position().toPoint()))
        activate();
}

void AppTactileSurface::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (isInteractive())
        setHovered(true);
}

void AppTactileSurface::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHovered(false);
}

void AppTactileSurface::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    setFocused(isKeyboardReason(event->reason()));
}

void AppTactileSurface::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    setFocused(false);
}

void AppTactileSurface::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Keys act on the way down and never set the pressed flag, so the surface does not shrink for
    // them.
    if (isInteractive() && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        activate();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AppTactileSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The overlay is in no layout, so its size has to be kept in step by hand.
    _overlay->setGeometry(rect());
    _overlay->raise();
}

} // namespace vevuvi
