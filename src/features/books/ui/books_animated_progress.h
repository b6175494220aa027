#pragma once

#include "core/design_system/motion/app_animated_bar.h"

namespace vevuvi {

// The reading progress bar: never thinner than 9, a faint track and a softened fill.
class BooksAnimatedProgress : public AppAnimatedBar {
    Q_OBJECT

public:
    static constexpr double minThickness = 9;

    explicit BooksAnimatedProgress(double value = 0, double thickness = 9, QWidget *parent = nullptr)
        : AppAnimatedBar(value, thickness,
                         Look{.minThickness = minThickness, .trackOpacity = 0.10, .fillOpacity = 0.82}, parent)
    {
    }
};

// A progress bar of a card that is built anew: it shows `from` (the share its predecessor drew)
// and moves to `to` once on screen, where one-shot motion is allowed (else at once).
class BooksGlidingProgress final : public BooksAnimatedProgress {
    Q_OBJECT

public:
    BooksGlidingProgress(double from, double to, double thickness, QWidget *parent = nullptr)
        : BooksAnimatedProgress(from, thickness, parent), _to(to)
    {
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        BooksAnimatedProgress::showEvent(event);
        setValue(_to);
    }

private:
    double _to;
};

} // namespace vevuvi
