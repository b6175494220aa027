#pragma once

#include "features/analytics/domain/life_recommendation.h"

#include <QString>

#include <any>
#include <optional>
#include <utility>

namespace vevuvi {

class NavigationService;

// The path and argument a recommendation opens, or none for target none.
std::optional<std::pair<QString, std::any>> analyticsRecommendationRoute(const LifeRecommendation &recommendation);
// Opens it without waiting for the route to close.
void openAnalyticsRecommendation(NavigationService &navigation, const LifeRecommendation &recommendation);

} // namespace vevuvi
