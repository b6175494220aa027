#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace vevuvi {

class AppAnimatedDouble;

// A horizontal bar showing a share from 0 to 1 that glides to each new value (260 ms, standard
// easing; at once where motion is off). Both ends are fully rounded and the fill grows from the
// reading start. The colour is the theme's primary unless one is set.
class AppAnimatedBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int durationMs = 260;

    struct Look {
        double minThickness = 1;
        double trackOpacity = 0.16;
        double fillOpacity = 1;
    };

    AppAnimatedBar(double value, double thickness, Look look, QWidget *parent = nullptr);
    ~AppAnimatedBar() override;

    // Clamped to 0..1; not a number is 0.
    void setValue(double value);
    double value() const noexcept { return _value; }
    // The share drawn now, clamped to 0..1.
    double shownValue() const;
    double thickness() const noexcept { return _thickness; }
    void setColor(std::optional<QColor> color);
    QColor effectiveColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look _look;
    double _value;
    double _thickness;
    std::optional<QColor> _color;
    AppAnimatedDouble *_animated;
};

} // namespace vevuvi
