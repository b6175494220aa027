#include "features/analytics/ui/register_analytics_pages.h"

#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/shell_destinations.h"
#include "features/analytics/ui/analytics_page_inputs.h"
#include "features/analytics/ui/analytics_recommendation_route.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void registerAnalyticsPages(ServiceLocator &container, PageRegistry &registry)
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
    registerAnalyticsDestination(container, registry);
}

void registerAnalyticsDestination(ServiceLocator &container, PageRegistry &registry)
{
    const PageRegistry *r = &registry;
    ShellDestinations::of(container)->add(
        ShellDestination{u"analytics"_s,
                         [r](const ShellDestinationInputs &shell) {
                             AnalyticsPageInputs inputs;
                             inputs.context = shell.context;
                             if (std::shared_ptr<NavigationService> nav = shell.context.navigation) {
                                 const RouteMoves moves{nav};
                                 inputs.onReport = moves.opens(RouteConstants::analyticsReport.toString());
                                 inputs.onCorrelations = moves.opens(RouteConstants::analyticsCorrelations.toString());
                                 inputs.onRecommendation = [nav](const LifeRecommendation &recommendation) {
                                     openAnalyticsRecommendation(*nav, recommendation);
                                 };
                             }
                             return r->pageOr(AppRouteKind::analytics, inputs, RouteConstants::analytics.toString());
                         },
                         {},
                         {},
                         u"analytics"_s});
}

} // namespace vevuvi
