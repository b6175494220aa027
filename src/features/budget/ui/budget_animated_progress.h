#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace vevuvi {

class AppAnimatedDouble;

// The budget screens' horizontal bar: a share from 0 to 1 that glides to each new value
// (260 ms, standard easing; at once where motion is off), ends fully rounded, in the theme's
// primary colour unless given another.
class BudgetAnimatedProgress : public QWidget {
    Q_OBJECT

public:
    static constexpr int durationMs = 260;

    explicit BudgetAnimatedProgress(double value = 0, double thickness = 6, QWidget *parent = nullptr);
    ~BudgetAnimatedProgress() override;

    // Clamped to 0..1.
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
    double _value;
    double _thickness;
    std::optional<QColor> _color;
    AppAnimatedDouble *_animated;
};

} // namespace vevuvi
