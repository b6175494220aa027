#pragma once

#include <QEasingCurve>
#include <QObject>

#include <chrono>

class QVariantAnimation;

namespace vevuvi {

// A number that moves over time: the driver behind every animated component. It holds
// its value at rest, jumps, or runs towards a target on one QVariantAnimation, which
// tests reach through animation() to put any frame in place with setCurrentTime().
//
// A bounded controller keeps its value within 0 … 1, and forward()/reverse()/animateTo()
// take the part of the full duration that the remaining distance needs (a reversal from
// 0.4 back to 0 takes 0.4 × duration). An unbounded one (springs) may overshoot.
class AppMotionController : public QObject {
    Q_OBJECT

public:
    enum class Direction { forward, reverse };

    explicit AppMotionController(double value = 0.0, std::chrono::milliseconds duration = {},
                                 QObject *parent = nullptr);
    ~AppMotionController() override;

    double value() const noexcept { return _value; }
    // Stops any run and puts the value in place.
    void setValue(double value);

    std::chrono::milliseconds duration() const noexcept { return _duration; }
    void setDuration(std::chrono::milliseconds duration) { _duration = duration; }
    void setBounded(bool bounded) { _bounded = bounded; }
    bool isBounded() const noexcept { return _bounded; }

    // Runs to 1 / to 0 over the remaining part of duration(); jumps when that is zero.
    void forward();
    void reverse();
    // Runs from the current value to `target` (linearly in time) over the remaining part of
    // duration(). Jumps when that part is zero.
    void animateTo(double target);
    // Runs from the current value to `target` over exactly `length`, shaped by `curve`.
    void animateTo(double target, std::chrono::milliseconds length, const QEasingCurve &curve);
    // Stops where it is.
    void stop();
    // When running, jumps to the target of the run.
    void jumpToEnd();

    bool isAnimating() const;
    // The target of the last run or jump.
    double target() const noexcept { return _target; }
    // Towards which end the last run went (forward when it rose or stayed).
    Direction direction() const noexcept { return _direction; }

    QVariantAnimation *animation() const noexcept { return _animation; }

Q_SIGNALS:
    void valueChanged(double value);
    // A run reached its target (also after a zero-length run).
    void finished();

private:
    void assign(double value);
    double clampValue(double value) const;

    QVariantAnimation *_animation;
    double _value;
    double _target;
    std::chrono::milliseconds _duration;
    bool _bounded = true;
    Direction _direction = Direction::forward;
};

} // namespace vevuvi
