#pragma once

#include "features/analytics/domain/life_recommendation.h"

#include <functional>

namespace vevuvi {

class NavigationService;
class PageRegistry;
class ServiceLocator;

// Opens the route of a recommendation through the navigation service.
using RecommendationOpener = std::function<void(NavigationService &navigation, const LifeRecommendation &)>;

// The analytics route, with the analytics guide: its report and correlation actions and the
// opener of its recommendations.
void registerAnalyticsPages(ServiceLocator &container, PageRegistry &registry, RecommendationOpener openRecommendation);

// The trend page as the main shell's "analytics" destination, without the guide (part of
// registerAnalyticsPages).
void registerAnalyticsDestination(ServiceLocator &container, PageRegistry &registry,
                                  RecommendationOpener openRecommendation);

} // namespace vevuvi
