#pragma once

#include "features/analytics/domain/life_pattern_insight.h"
#include "features/analytics/domain/life_pattern_learning.h"

#include <QList>

namespace vevuvi {

// The findings of one range: at most six insights and five learnings, in rank order.
struct LifePatternAnalysis {
    QList<LifePatternInsight> insights;
    QList<LifePatternLearning> learnings;

    friend bool operator==(const LifePatternAnalysis &, const LifePatternAnalysis &) = default;
};

} // namespace vevuvi
