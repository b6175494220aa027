#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointer>

#include <chrono>

class QWidget;

namespace vevuvi {

class AppMotionController;

// A number that glides to each new target. Owners connect valueChanged() to whatever
// draws it (a label, a painter) and call setTarget(); the glide obeys the motion policy
// of `context`, the widget that shows the number.
class AppAnimatedDouble : public QObject {
    Q_OBJECT

public:
    // Shows `target` at once; later targets glide over `duration` shaped by `curve`.
    AppAnimatedDouble(double target, std::chrono::milliseconds duration, QEasingCurve curve, QWidget *context);
    ~AppAnimatedDouble() override;

    double target() const noexcept { return _end; }
    // The value on screen: start + (end − start) × curve(driver).
    double value() const;
    // A different target glides from the value on screen (even mid-way) when one-shot
    // motion is allowed and the duration is not zero, else it is shown at once.
    void setTarget(double target);

    std::chrono::milliseconds duration() const noexcept { return _duration; }
    void setDuration(std::chrono::milliseconds duration) { _duration = duration; }
    void setCurve(QEasingCurve curve) { _curve = std::move(curve); }

    AppMotionController *controller() const noexcept { return _controller; }

Q_SIGNALS:
    void valueChanged(double value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void surroundingsChanged();

    QPointer<QWidget> _context;
    AppMotionController *_controller;
    double _start;
    double _end;
    std::chrono::milliseconds _duration;
    QEasingCurve _curve;
};

// The progress of a selection, gliding to 1 when selected and to 0 when not, over the
// selection length (190 ms) with the standard easing.
class AppMotionSelection : public AppAnimatedDouble {
    Q_OBJECT

public:
    AppMotionSelection(bool selected, QWidget *context);

    bool isSelected() const noexcept { return target() >= 1.0; }
    void setSelected(bool selected) { setTarget(selected ? 1.0 : 0.0); }
    double progress() const { return value(); }
};

} // namespace vevuvi
