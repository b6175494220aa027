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

} // namespace vevuvi
