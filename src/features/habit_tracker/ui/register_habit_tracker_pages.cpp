#include "features/habit_tracker/ui/register_habit_tracker_pages.h"

#include "core/shell_contracts/goal_linked_editor_arguments.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/habit_tracker/ui/habit_tracker_page_inputs.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void registerHabitTrackerPages(ServiceLocator &container, PageRegistry &registry)
{
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::habits, [c, r](const PageRequest &request) {
        const RouteMoves moves{request.context.navigation};
        HabitListPageInputs inputs;
        inputs.context = request.context;
        inputs.initialGoalId = textArgument(request.arguments);
        inputs.onCreate = moves.opens(RouteConstants::habitCreate.toString());
        inputs.onOpen = moves.byId(&NavigationService::openHabit);
        inputs.partner = loadedCubit(registeredOrNull<HabitPartnerCubitPort>(*c), true);
        QWidget *page = closingWithPage(r->pageOr(AppRouteKind::habits, inputs, request.path), {inputs.partner});
        return r->wrapInGuide(page, FeatureGuideRequest{u"habits"_s, request.context.userKey, true});
    });
    registry.registerRoute(AppRouteKind::habitCreate, [r](const PageRequest &request) {
        HabitEditorPageInputs inputs{request.context, std::nullopt, std::nullopt, std::nullopt};
        if (const auto *linked = routeArgument<GoalLinkedEditorArguments>(request.arguments)) {
            inputs.goalId = linked->goalId;
            inputs.milestoneId = linked->milestoneId;
        }
        if (const auto *prefill = routeArgument<HabitEditorPrefill>(request.arguments))
            inputs.prefill = *prefill;
        return r->pageOr(AppRouteKind::habitCreate, inputs, request.path);
    });
    registry.registerRoute(AppRouteKind::habitDetails, [r](const PageRequest &request) {
        return r->pageOr(AppRouteKind::habitDetails,
                         HabitDetailsPageInputs{request.context, request.parameter(u"habitId")}, request.path);
    });
}

} // namespace vevuvi
