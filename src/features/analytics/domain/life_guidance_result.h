#pragma once

#include "features/analytics/domain/life_personalization_profile.h"
#include "features/analytics/domain/life_recommendation.h"

#include <QList>

namespace vevuvi {

// Today's recommendations, at most three in rank order, and the feature connections.
struct LifeGuidanceResult {
    QList<LifeRecommendation> recommendations;
    LifePersonalizationProfile profile;

    friend bool operator==(const LifeGuidanceResult &, const LifeGuidanceResult &) = default;
};

} // namespace vevuvi
