#include "features/analytics/ui/register_analytics_pages.h"

#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/analytics/ui/analytics_page_inputs.h"
#include "features/analytics/ui/analytics_recommendation_route.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void registerAnalyticsPages(ServiceLocator & /*container*/, PageRegistry &registry)
{
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::analytics, [r](const PageRequest &request) {
        const RouteMoves moves{request.context.navigation};
        AnalyticsPageInputs inputs{request.context,
                                   moves.opens(RouteConstants::analyticsReport.toString()),
                                   moves.opens(RouteConstants::analyticsCorrelations.toString()),
                                   {}};
        inputs.onRecommendation = [nav = request.context.navigation](const LifeRecommendation &recommendation) {
            if (nav)
                openAnalyticsRecommendation(*nav, recommendation);
        };
        return r->wrapInGuide(r->pageOr(AppRouteKind::analytics, inputs, request.path),
                              FeatureGuideRequest{u"analytics"_s, request.context.userKey, true});
    });
}

} // namespace vevuvi
