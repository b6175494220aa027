/*
 * Connects the two nightly review routes with the widgets that serve them. A route handler packs
 * the request's context and path into SimplePageInputs and asks the registry for the page of its
 * kind. The page builders registered further down turn those inputs into a widget. Both take their
 * bloc through scopedMachine from the request's context, not from the container.
 */
#include "features/nightly_review/ui/register_nightly_review_pages.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/page_inputs.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/nightly_review/presentation/nightly_review_bloc.h"
#include "features/nightly_review/ui/pages/nightly_review_page.h"
#include "features/nightly_review/ui/pages/review_history_page.h"

namespace vevuvi {

void registerNightlyReviewPages(ServiceLocator &container, PageRegistry &registry)
{
    // The handlers stored in the registry point back to it, so it must stay at this address for as
    // long as they can run.
    const PageRegistry *r = &registry;
    for (AppRouteKind kind : {AppRouteKind::nightlyReview, AppRouteKind::nightlyReviewHistory}) {
        registry.registerRoute(kind, [r, kind](const PageRequest &request) {
            return r->pageOr(kind, SimplePageInputs{request.context, request.path, {}}, request.path);
        });
    }
    // Looked up once, at registration: a clock registered later is not picked up, and the page
    // then reads the system time.
    const std::shared_ptr<ClockService> clock = registeredOrNull<ClockService>(container);
    // "/nightly-review": the day's review for the session's user or "local-user".
    registry.registerPage<SimplePageInputs>(AppRouteKind::nightlyReview,
                                            [clock](const SimplePageInputs &inputs) -> QWidget * {
                                                const RouteMoves moves{inputs.context.navigation};
                                                // The page receives a function instead of a fixed
                                                // time, so a page left open past midnight reads the
                                                // new day on its next call.
                                                return new NightlyReviewPage(
                                                    NightlyReviewPage::Inputs{
                                                        orLocalUser(inputs.context.userKey),
                                                        moves.opens(RouteConstants::nightlyReviewHistory.toString()),
                                                        [clock] { return clock ? clock->now() : DateTime::now(); },
                                                    },
                                                    scopedMachine<NightlyReviewBloc>(inputs.context));
                                            });
    // "/nightly-review/history": every stored review, newest first.
    registry.registerPage<SimplePageInputs>(
        AppRouteKind::nightlyReviewHistory, [](const SimplePageInputs &inputs) -> QWidget * {
            return new ReviewHistoryPage(scopedMachine<NightlyReviewBloc>(inputs.context));
        });
}

} // namespace vevuvi
