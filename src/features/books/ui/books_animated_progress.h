#pragma once

#include <QWidget>

namespace vevuvi {

class AppAnimatedDouble;

// The reading progress bar: a share from 0 to 1 that glides to each new value (260 ms, standard
// easing; at once where motion is off), ends fully rounded, never thinner than 9.
class BooksAnimatedProgress : public QWidget {
    Q_OBJECT

public:
    static constexpr int durationMs = 260;
    static constexpr double minThickness = 9;

    explicit BooksAnimatedProgress(double value = 0, double thickness = 9, QWidget *parent = nullptr);
    ~BooksAnimatedProgress() override;

    // Clamped to 0..1.
    void setValue(double value);
    double value() const noexcept { return _value; }
    // The share drawn now, clamped to 0..1.
    double shownValue() const;
    double thickness() const noexcept { return _thickness; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _value;
    double _thickness;
    AppAnimatedDouble *_animated;
};

} // namespace vevuvi
