#pragma once

#include "core/design_system/motion/app_animated_bar.h"

#include <QList>

namespace vevuvi {

class AppAnimatedDouble;

// The budget screens' horizontal bar, in the theme's primary colour unless given another.
class BudgetAnimatedProgress : public AppAnimatedBar {
    Q_OBJECT

public:
    explicit BudgetAnimatedProgress(double value = 0, double thickness = 6, QWidget *parent = nullptr)
        : AppAnimatedBar(value, thickness, Look{}, parent)
    {
    }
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
