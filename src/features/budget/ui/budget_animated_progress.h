#pragma once

#include <QColor>
#include <QList>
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

// Numbers that glide together over 260 ms with the standard easing (at once where motion is
// off) and outlive the widgets that draw them: a page that rebuilds its content keeps one, so
// each rebuilt chart moves on from what was on screen. A position not seen before shows its
// first target at once.
class BudgetAnimatedValues final : public QObject {
    Q_OBJECT

public:
    // `context` is the widget whose motion policy and visibility the glides follow.
    explicit BudgetAnimatedValues(QWidget *context);
    ~BudgetAnimatedValues() override;

    void setTargets(const QList<double> &targets);
    QList<double> targets() const;
    // The values on screen now, one per target.
    QList<double> shown() const;
    qsizetype size() const noexcept { return _values.size(); }
    // The glide of one position, for tests that move its clock.
    AppAnimatedDouble *at(qsizetype index) const { return _values.at(index); }

Q_SIGNALS:
    void changed();

private:
    QWidget *_context;
    QList<AppAnimatedDouble *> _values;
};

} // namespace vevuvi
