#pragma once

#include <QString>

namespace vevuvi {

// A relationship that has some data but not yet enough to judge.
struct LifePatternLearning {
    QString id;
    // The two labels joined by " ↔ ".
    QString title;
    int dayCount = 0;

    friend bool operator==(const LifePatternLearning &, const LifePatternLearning &) = default;
};

} // namespace vevuvi
