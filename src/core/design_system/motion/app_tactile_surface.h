#pragma once

#include "core/design_system/motion/app_haptics.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace vevuvi {

class AppMotionController;
class AppMotionEffect;

// The kit's one pressable surface: shrinks a little while pressed and lifts a little
// while hovered (settling on a spring), draws a focus ring for keyboard focus, asks for
// its haptic and runs its tap action. Without a tap action it is inert.
class AppTactileSurface : public QWidget {
    Q_OBJECT

public:
    struct Options {
        std::function<void()> onTap;
        double borderRadius = 14;
        QString semanticLabel;
        bool selected = false;
        AppHapticFeedback haptic = AppHapticFeedback::none;
        bool focusRing = true;
    };

    static constexpr double pressedScale = 0.975;
    static constexpr double hoveredScale = 1.006;

    AppTactileSurface(QWidget *child, Options options, QWidget *parent = nullptr);
    ~AppTactileSurface() override;

    QWidget *child() const noexcept { return _child; }
    const Options &options() const noexcept { return _options; }
    bool isInteractive() const { return bool(_options.onTap); }

    void setOnTap(std::function<void()> onTap);
    void setSelected(bool selected);
    void setSemanticLabel(QString label);
    void setHaptic(AppHapticFeedback haptic) { _options.haptic = haptic; }
    void setFocusRing(bool enabled);
    void setBorderRadius(double radius);
    // Off when an enclosing widget draws the scale itself (following scaleController()), so
    // that the lift is not clipped at the edges of a parent the surface fills; the surface
    // then paints unscaled.
    void setDrawsOwnScale(bool on);
    bool drawsOwnScale() const noexcept { return _effect != nullptr; }

    bool isPressed() const noexcept { return _pressed; }
    bool isHovered() const noexcept { return _hovered; }
    bool isKeyboardFocused() const noexcept { return _focused; }

    // 0.975 pressed, else 1.006 hovered, else 1.0; focus alone changes nothing.
    static double scaleTargetFor(bool pressed, bool hovered);
    double scale() const;
    // 0 … 1: how much of the ring's colour is drawn (animated over 150 ms).
    double ringStrength() const;

    AppMotionController *scaleController() const noexcept { return _scale; }
    AppMotionController *ringController() const noexcept { return _ring; }

    // Asks for the haptic, then runs the tap action (nothing without one).
    void activate();

Q_SIGNALS:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Overlay;
    void setPressed(bool pressed);
    void setHovered(bool hovered);
    void setFocused(bool focused);
    void settleScale();
    void settleRing();
    void applyInteractivity();

    QPointer<QWidget> _child;
    Options _options;
    AppMotionController *_scale;
    AppMotionController *_ring;
    AppMotionEffect *_effect;
    Overlay *_overlay;
    bool _pressed = false;
    bool _hovered = false;
    bool _focused = false;
};

} // namespace vevuvi
