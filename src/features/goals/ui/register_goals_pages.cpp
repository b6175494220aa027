#include "features/goals/ui/register_goals_pages.h"

#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/router_pages.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/goals/presentation/goal_partner_cubit.h"
#include "features/goals/presentation/goal_reference_cubit.h"
#include "features/goals/ui/goal_by_id_page.h"
#include "features/goals/ui/goals_page_inputs.h"
#include "features/goals/ui/pages/goals_page.h"
#include "features/goals/ui/widgets/goal_scope.h"
#include "features/goals/ui/widgets/goal_screen_widgets.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

QWidget *goalDetailsPage(ServiceLocator &container, const PageRegistry &registry, const PageRequest &request)
{
    const RouteMoves moves{request.context.navigation};
    const QString goalId = request.parameter(u"goalId");
    auto nav = request.context.navigation;
    GoalDetailsPageInputs inputs;
    inputs.context = request.context;
    inputs.goalId = goalId;
    if (const auto *action = routeArgument<GoalPostCreateAction>(request.arguments))
        inputs.postCreateAction = *action;
    inputs.onEdit = moves.byId(&NavigationService::editGoal);
    inputs.onCreateTask = [nav](const QString &id, std::optional<QString> milestone) {
        spawnReported(nav->createTaskForGoal(id, std::move(milestone)));
    };
    inputs.onCreateHabit = [nav](const QString &id, std::optional<QString> milestone) {
        spawnReported(nav->createHabitForGoal(id, std::move(milestone)));
    };
    inputs.onOpenTask = moves.byId(&NavigationService::openTask);
    inputs.onOpenHabit = moves.byId(&NavigationService::openHabit);
    inputs.onStartFocus = moves.opensWith(RouteConstants::focus.toString());
    inputs.onShowTasks = moves.opens(RouteConstants::tasks.toString(), goalId);
    inputs.onShowHabits = moves.opens(RouteConstants::habits.toString(), goalId);
    inputs.connections = registeredOrNull<GoalConnectionsCubit>(container);
    return closingWithPage(registry.pageOr(AppRouteKind::goalDetails, inputs, request.path), {inputs.connections});
}

} // namespace

void registerGoalsPages(ServiceLocator &container, PageRegistry &registry)
{
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    // The labels and the filter of other screens with the account's goals; a label opens its goal.
    GoalWidgets::setCurrent(std::make_shared<GoalScreenWidgets>([c](const QString &goalId) {
        if (std::shared_ptr<NavigationService> navigation = registeredOrNull<NavigationService>(*c))
            spawnReported(navigation->openGoal(goalId));
    }));
    registry.registerRoute(AppRouteKind::goals, [c, r](const PageRequest &request) {
        const RouteMoves moves{request.context.navigation};
        GoalsPageInputs inputs{request.context, GoalOwnershipScope::personal, moves.byId(&NavigationService::openGoal),
                               moves.opens(RouteConstants::goalCreate.toString())};
        if (const auto *scope = routeArgument<GoalOwnershipScope>(request.arguments))
            inputs.scope = *scope;
        // One partner machine per visit, loaded and then kept current.
        if (c->isRegistered<PartnerRepository>() && c->isRegistered<PartnerSharedLifeRepository>()
            && c->isRegistered<PartnerSharingRepository>() && c->isRegistered<PartnerInvalidationSource>()
            && c->isRegistered<TimerSource>()) {
            inputs.partner = std::make_shared<GoalPartnerCubit>(
                c->get<PartnerRepository>(), c->get<PartnerSharedLifeRepository>(), c->get<PartnerSharingRepository>(),
                c->get<PartnerInvalidationSource>(), c->get<TimerSource>());
            spawnBestEffort(inputs.partner->load());
            inputs.partner->startAutoRefresh();
        }
        return r->wrapInGuide(closingWithPage(r->pageOr(AppRouteKind::goals, inputs, request.path), {inputs.partner}),
                              FeatureGuideRequest{u"goals"_s, request.context.userKey, true});
    });
    registry.registerPage<GoalsPageInputs>(AppRouteKind::goals, [c](const GoalsPageInputs &inputs) -> QWidget * {
        std::shared_ptr<GoalBloc> goals = scopedMachine<GoalBloc>(inputs.context);
        GoalsPageConfig config{inputs.onOpen, inputs.onCreate, inputs.scope, inputs.context.guideScope};
        auto *page = new GoalsPage(std::move(config), goals, inputs.partner,
                                   c->isRegistered<ClockService>() ? c->get<ClockService>() : nullptr);
        GoalScope::attach(page, scopedMachine<GoalReferenceCubit>(inputs.context), goals);
        return page;
    });
    registry.registerRoute(AppRouteKind::goalCreate, [r](const PageRequest &request) {
        return r->pageOr(AppRouteKind::goalCreate, GoalEditorPageInputs{request.context, std::nullopt}, request.path);
    });
    registry.registerRoute(AppRouteKind::goalEdit, [r](const PageRequest &request) -> QWidget * {
        std::shared_ptr<GoalBloc> goals = scopedMachine<GoalBloc>(request.context);
        if (!goals)
            return PageRegistry::placeholder(request.path);
        const PageContext context = request.context;
        const QString path = request.path;
        return new GoalByIdPage(
            request.parameter(u"goalId"), goals,
            [r, context, path](const Goal &goal) {
                return r->pageOr(AppRouteKind::goalEdit, GoalEditorPageInputs{context, goal}, path);
            },
            EntityPageBuilders{request.waiting,
                               [] { return static_cast<QWidget *>(new MissingEntityPage(u"هدف"_s)); }});
    });
    registry.registerRoute(AppRouteKind::goalDetails,
                           [c, r](const PageRequest &request) { return goalDetailsPage(*c, *r, request); });
}

} // namespace vevuvi
