/*
 * Registers the factories that build the analytics pages, for the app's routes and for the main
 * shell. No page is made here: each lambda runs when a page is requested and takes its source from
 * the scope of that request. The overview page is reached in two steps, as a route or the shell
 * first fills AnalyticsPageInputs and pageOr() then finds the page registered for the same route
 * kind.
 */
#include "features/analytics/ui/register_analytics_pages.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/page_context.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/shell_destinations.h"
#include "features/analytics/presentation/analytics_bloc.h"
#include "features/analytics/ui/analytics_page_inputs.h"
#include "features/analytics/ui/analytics_recommendation_route.h"
#include "features/analytics/ui/pages/analytics_overview_page.h"
#include "features/analytics/ui/pages/analytics_view_source.h"
#include "features/analytics/ui/pages/correlation_details_page.h"
#include "features/analytics/ui/pages/productivity_report_page.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The view of the scope's one machine; null outside a signed-in scope.
std::shared_ptr<AnalyticsViewSource> scopeAnalytics(const PageContext &context)
{
    // Asked anew for each page, so the registered factories hold nothing that belongs to one
    // scope.
    return context.scope ? analyticsViewSource(context.scope->get<AnalyticsBloc>()) : nullptr;
}

} // namespace

void registerAnalyticsPages(ServiceLocator &container, PageRegistry &registry)
{
    // The lambdas keep this plain pointer and use it on later requests, so the registry has to
    // outlive them.
    const PageRegistry *r = &registry;
    // Resolved once, at registration. The overview page gets the clock known at this moment, so a
    // clock registered afterwards does not reach it.
    const std::shared_ptr<ClockService> clock = registeredOrNull<ClockService>(container);
    registry.registerPage<AnalyticsPageInputs>(
        AppRouteKind::analytics, [clock](const AnalyticsPageInputs &inputs) -> QWidget * {
            std::shared_ptr<AnalyticsViewSource> analytics = scopeAnalytics(inputs.context);
            // This factory is given no request path to make a placeholder from, so it answers
            // null; its callers hand the path to pageOr().
            if (!analytics)
                return nullptr;
            return new AnalyticsOverviewPage(std::move(analytics), clock, inputs);
        });
    registry.registerRoute(AppRouteKind::analyticsReport, [](const PageRequest &request) -> QWidget * {
        std::shared_ptr<AnalyticsViewSource> analytics = scopeAnalytics(request.context);
        if (!analytics)
            return PageRegistry::placeholder(request.path);
        return new ProductivityReportPage(std::move(analytics));
    });
    registry.registerRoute(AppRouteKind::analyticsCorrelations, [](const PageRequest &request) -> QWidget * {
        std::shared_ptr<AnalyticsViewSource> analytics = scopeAnalytics(request.context);
        if (!analytics)
            return PageRegistry::placeholder(request.path);
        return new CorrelationDetailsPage(std::move(analytics));
    });
    registry.registerRoute(AppRouteKind::analytics, [r](const PageRequest &request) {
        const RouteMoves moves{request.context.navigation};
        // Filled by position: the context, the report action, the correlation action, and the
        // recommendation handler, which is left empty here and set below.
        AnalyticsPageInputs inputs{request.context,
                                   moves.opens(RouteConstants::analyticsReport.toString()),
                                   moves.opens(RouteConstants::analyticsCorrelations.toString()),
                                   {}};
        // The lambda holds its own copy of the navigation pointer, since it is called long after
        // the request is gone. Without navigation, a chosen recommendation does nothing.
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
                             // Without navigation all three actions stay unset, whereas the route
                             // above still installs a recommendation handler. Inside this block
                             // the pointer is known to be set, so the handler needs no check of
                             // its own.
                             if (std::shared_ptr<NavigationService> nav = shell.context.navigation) {
                                 const RouteMoves moves{nav};
                                 inputs.onReport = moves.opens(RouteConstants::analyticsReport.toString());
                                 inputs.onCorrelations = moves.opens(RouteConstants::analyticsCorrelations.toString());
                                 inputs.onRecommendation = [nav](const LifeRecommendation &recommendation) {
                                     openAnalyticsRecommendation(*nav, recommendation);
                                 };
                             }
                             // Uses the same registered page as the route. The shell has no
                             // request to take a path from, so the route's constant path is
                             // passed.
                             return r->pageOr(AppRouteKind::analytics, inputs, RouteConstants::analytics.toString());
                         },
                         {},
                         {},
                         u"analytics"_s});
}

} // namespace vevuvi
