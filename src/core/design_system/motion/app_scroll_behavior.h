#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include <array>

class QAbstractScrollArea;
class QEvent;
class QMouseEvent;
class QWidget;

namespace vevuvi {

class AppMotionController;

// How the application's scrollable surfaces scroll: the content can be dragged with every
// pointer (mouse, touch and pen reach it as left-button drags; trackpads scroll through
// wheel events as before), and dragging past an end shows a glow in the primary colour at
// 18 % opacity at that edge instead of stopping dead. The glow recedes once the pointer is
// released. A scroll area opts in with install(); the behaviour lives as long as the area.
//
// A press inside the viewport becomes a drag once it has moved the platform's drag distance;
// the widget that took the press then gets a release outside itself (so a button or card
// does not fire) and the rest of the gesture only scrolls. Presses on sliders and text
// inputs keep their own dragging. In nested areas the innermost one that opted in scrolls.
class AppScrollBehavior : public QObject {
    Q_OBJECT

public:
    static constexpr double glowOpacity = 0.18;
    // The glow never reaches further into the viewport than this, nor past a quarter of it.
    static constexpr double maxGlowDepth = 96;

    // Opts `area` in; a second call returns the behaviour already installed.
    static AppScrollBehavior *install(QAbstractScrollArea *area);
    // The behaviour of `area`, or null when it has not opted in.
    static AppScrollBehavior *of(const QAbstractScrollArea *area);

    ~AppScrollBehavior() override;

    QAbstractScrollArea *area() const;
    bool isDragging() const noexcept { return _dragging; }
    // How far the pointer went past the end at `edge` in the current or last drag, in logical
    // pixels; moving back takes it down before the content scrolls again.
    double overscroll(Qt::Edge edge) const;
    // How deep the glow at `edge` is drawn now (0 when none), in logical pixels.
    double glowDepth(Qt::Edge edge) const;
    // The theme's primary colour at 18 %.
    QColor glowColor() const;
    // Drives the glow's retreat after a release (1 shown, 0 gone).
    AppMotionController *recedeController() const noexcept { return _recede; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class GlowOverlay;

    explicit AppScrollBehavior(QAbstractScrollArea *area);
    bool ownsPress(QWidget *receiver) const;
    void press(QWidget *receiver, const QMouseEvent *event);
    void dragTo(QPointF globalPosition);
    void release();
    void cancelPressOf(QWidget *receiver);
    void scrollAxis(Qt::Orientation orientation, double delta);
    void fitOverlay();

    QPointer<QAbstractScrollArea> _area;
    QPointer<GlowOverlay> _overlay; // goes with the viewport
    AppMotionController *_recede;
    QPointer<QWidget> _pressReceiver;
    QPointF _pressPosition;
    QPointF _lastPosition;
    bool _armed = false;
    bool _dragging = false;
    bool _cancelling = false;
    // Indexed by edge: top, left, right, bottom.
    std::array<double, 4> _overscroll{};
    // Movement not yet turned into whole scroll steps, per axis (horizontal, vertical).
    std::array<double, 2> _remainder{};
};

} // namespace vevuvi
