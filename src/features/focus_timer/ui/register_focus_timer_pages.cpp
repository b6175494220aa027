#include "features/focus_timer/ui/register_focus_timer_pages.h"

#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/focus_timer/presentation/bloc/focus_bloc.h"
#include "features/focus_timer/ui/focus_timer_page_inputs.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void registerFocusTimerPages(ServiceLocator & /*container*/, PageRegistry &registry, LinkedFocusFollowUp followUp)
{
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::focusTimer, [r, followUp](const PageRequest &request) {
        FocusTimerPageInputs inputs{request.context, followUp};
        return r->pageOr(AppRouteKind::focusTimer, inputs, request.path);
    });
    registry.registerRoute(AppRouteKind::focusHistory, [r](const PageRequest &request) {
        std::shared_ptr<FocusBloc> focusBloc = scopedMachine<FocusBloc>(request.context);
        const SimplePageInputs inputs{request.context, request.path, {}};
        return request.bridged(r->pageOr(AppRouteKind::focusHistory, inputs, request.path),
                               [focusBloc] { sendToMachine(focusBloc, FocusStarted{}); });
    });
    registry.registerRoute(AppRouteKind::focus, [r](const PageRequest &request) {
        FocusSetupArguments arguments;
        if (const auto *given = routeArgument<FocusSetupArguments>(request.arguments))
            arguments = *given;
        else
            arguments.taskId = textArgument(request.arguments);
        const RouteMoves moves{request.context.navigation};
        FocusSetupPageInputs inputs{request.context, arguments, moves.replaces(RouteConstants::focusTimer.toString())};
        QWidget *page = r->pageOr(AppRouteKind::focus, inputs, request.path);
        if (arguments.startImmediately)
            return page;
        return r->wrapInGuide(page, FeatureGuideRequest{u"focus"_s, request.context.userKey, true});
    });
}

} // namespace vevuvi
