#pragma once

#include "features/analytics/domain/life_daily_snapshot.h"
#include "features/analytics/domain/life_pattern_insight.h"
#include "features/analytics/domain/life_pattern_learning.h"
#include "features/analytics/domain/life_personalization_profile.h"
#include "features/analytics/domain/life_recommendation.h"
#include "features/analytics/domain/life_trend_signal.h"

#include <QList>

namespace vevuvi {

// The cross-feature picture of a range of days beside the range of equally many days before it.
struct LifeTrendOverview {
    // One snapshot per day of the range, oldest first.
    QList<LifeDailySnapshot> days;
    // One snapshot per day of the previous range, oldest first.
    QList<LifeDailySnapshot> previousDays;
    // At most four.
    QList<LifeTrendSignal> signals;
    QList<LifePatternInsight> patterns;
    QList<LifePatternLearning> learnings;
    QList<LifeRecommendation> recommendations;
    LifePersonalizationProfile personalization;

    friend bool operator==(const LifeTrendOverview &, const LifeTrendOverview &) = default;
};

} // namespace vevuvi
