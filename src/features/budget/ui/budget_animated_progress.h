#pragma once

#include "core/design_system/motion/app_animated_bar.h"

namespace vevuvi {

// The budget screens' horizontal bar, in the theme's primary colour unless given another.
class BudgetAnimatedProgress : public AppAnimatedBar {
    Q_OBJECT

public:
    explicit BudgetAnimatedProgress(double value = 0, double thickness = 6, QWidget *parent = nullptr)
        : AppAnimatedBar(value, thickness, Look{}, parent)
    {
    }
};

} // namespace vevuvi
