/*
 * Maps the target of a recommendation to a route path with an argument, and pushes that route. The
 * mapping needs no navigation service and can be called by itself. Only the focus target carries
 * an argument; the other routes get an empty std::any.
 */
#include "features/analytics/ui/analytics_recommendation_route.h"

#include "core/shared/spawn.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/route_constants.h"
#include "features/focus_timer/domain/focus_setup_arguments.h"

namespace vevuvi {

std::optional<std::pair<QString, std::any>> analyticsRecommendationRoute(const LifeRecommendation &recommendation)
{
    namespace R = RouteConstants;
    const auto plain = [](QStringView path) {
        return std::optional<std::pair<QString, std::any>>(std::pair<QString, std::any>(path.toString(), std::any()));
    };
    // There is no default label, so compilers that warn about unhandled enumerators point here
    // when a target is added.
    switch (recommendation.target) {
    case LifeRecommendationTarget::none:
        return std::nullopt;
    case LifeRecommendationTarget::tasks:
        return plain(R::tasks);
    case LifeRecommendationTarget::focus: {
        FocusSetupArguments arguments;
        // A recommendation of 15 minutes sets up sessions of 15 minutes; one without a length gets
        // 25. The receiver has to unpack the std::any as FocusSetupArguments, since any_cast
        // matches the exact type.
        arguments.minutesPerSession = recommendation.actionMinutes.value_or(25);
        arguments.startImmediately = true;
        return std::pair<QString, std::any>(R::focus.toString(), std::any(arguments));
    }
    case LifeRecommendationTarget::habits:
        return plain(R::habits);
    case LifeRecommendationTarget::calendar:
        return plain(R::calendar);
    case LifeRecommendationTarget::fitness:
        return plain(R::fitness);
    case LifeRecommendationTarget::water:
        return plain(R::waterTracker);
    case LifeRecommendationTarget::nutrition:
        return plain(R::nutrition);
    case LifeRecommendationTarget::weight:
        return plain(R::weightTracker);
    case LifeRecommendationTarget::morningCheckIn:
        return plain(R::morningCheckIn);
    case LifeRecommendationTarget::nightlyReview:
        return plain(R::nightlyReview);
    case LifeRecommendationTarget::education:
        return plain(R::education);
    case LifeRecommendationTarget::books:
        return plain(R::books);
    case LifeRecommendationTarget::goals:
        return plain(R::goals);
    case LifeRecommendationTarget::cycle:
        return plain(R::cycle);
    case LifeRecommendationTarget::medications:
        return plain(R::medications);
    case LifeRecommendationTarget::travel:
        return plain(R::travel);
    case LifeRecommendationTarget::budget:
        return plain(R::budget);
    }
    // Reached only by a value that is none of the enumerators handled above; like none, it opens
    // nothing.
    return std::nullopt;
}

void openAnalyticsRecommendation(NavigationService &navigation, const LifeRecommendation &recommendation)
{
    std::optional<std::pair<QString, std::any>> route = analyticsRecommendationRoute(recommendation);
    // Path and argument are moved out, so route must not be used after this call.
    if (route)
        spawnReported(navigation.pushNamed(std::move(route->first), std::move(route->second)));
}

} // namespace vevuvi
