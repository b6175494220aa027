#include "features/habit_tracker/ui/register_habit_tracker_pages.h"

#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/goal_linked_editor_arguments.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "di/service_locator.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/habit_tracker/presentation/partner/habit_partner_cubit.h"
#include "features/habit_tracker/ui/habit_tracker_page_inputs.h"
#include "features/habit_tracker/ui/pages/habit_details_page.h"
#include "features/habit_tracker/ui/pages/habit_list_page.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A fresh partner cubit of the four partner services, loaded and refreshing; none without them.
std::shared_ptr<HabitPartnerCubit> habitPartnerCubit(ServiceLocator &container)
{
    if (!container.isRegistered<PartnerRepository>() || !container.isRegistered<PartnerSharedLifeRepository>()
        || !container.isRegistered<PartnerSharingRepository>() || !container.isRegistered<PartnerInvalidationSource>()
        || !container.isRegistered<TimerSource>())
        return nullptr;
    auto cubit = std::make_shared<HabitPartnerCubit>(
        container.get<PartnerRepository>(), container.get<PartnerSharedLifeRepository>(),
        container.get<PartnerSharingRepository>(), container.get<PartnerInvalidationSource>(),
        container.get<TimerSource>(), container.isRegistered<ClockService>() ? container.get<ClockService>() : nullptr);
    spawnBestEffort(cubit->load());
    cubit->startAutoRefresh();
    return cubit;
}

HabitBloc *habitBlocOf(const PageContext &context)
{
    return context.scope ? context.scope->get<HabitBloc>().get() : nullptr;
}

std::shared_ptr<ClockService> clockOf(ServiceLocator &container)
{
    return container.isRegistered<ClockService>() ? container.get<ClockService>() : SystemClockService::shared();
}

} // namespace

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
        inputs.partner = habitPartnerCubit(*c);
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

    // "/habits/<id>": the details of one habit on the shell's HabitBloc.
    registry.registerPage<HabitDetailsPageInputs>(
        AppRouteKind::habitDetails, [c](const HabitDetailsPageInputs &inputs) -> QWidget * {
            return new HabitDetailsPage(HabitDetailsPage::Inputs{inputs.habitId, {}}, habitBlocOf(inputs.context),
                                        clockOf(*c));
        });

    // "/habits" and the hub's habits tab: the list on the shell's one HabitBloc.
    registry.registerPage<HabitListPageInputs>(
        AppRouteKind::habits, [c](const HabitListPageInputs &inputs) -> QWidget * {
            HabitListPageConfig config;
            config.onCreateHabit = inputs.onCreate;
            config.onOpenHabit = inputs.onOpen;
            config.goalId = inputs.initialGoalId;
            config.showAppBar = inputs.showAppBar;
            config.showCreateButton = inputs.showCreateButton;
            config.guideScope = inputs.context.guideScope;
            return new HabitListPage(std::move(config), habitBlocOf(inputs.context), inputs.partner, clockOf(*c));
        });
}

} // namespace vevuvi
