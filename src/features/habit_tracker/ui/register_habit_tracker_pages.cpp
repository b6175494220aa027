/*
 * Connects the habit screens to navigation in two steps. Route handlers turn a PageRequest into a
 * plain inputs struct and pass it to pageOr; page builders registered under the same route kind
 * and inputs type turn that struct into a widget. The builders fetch the bloc from the page
 * context and the clock and alarm coordinator from the container when they run, so services
 * registered after this call are still found. The quick-add entry goes round the routes and opens
 * the same editor directly.
 */
#include "features/habit_tracker/ui/register_habit_tracker_pages.h"

#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/goal_linked_editor_arguments.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/quick_add_entries.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/habit_tracker/domain/habit_alarm_coordinator.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/habit_tracker/presentation/partner/habit_partner_cubit.h"
#include "features/habit_tracker/ui/habit_tracker_page_inputs.h"
#include "features/habit_tracker/ui/pages/habit_details_page.h"
#include "features/habit_tracker/ui/pages/habit_editor_page.h"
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
    // One missing service of these five is enough for null, and the test comes before the first
    // get, so a setup without partner features still gets its habit list.
    if (!container.isRegistered<PartnerRepository>() || !container.isRegistered<PartnerSharedLifeRepository>()
        || !container.isRegistered<PartnerSharingRepository>() || !container.isRegistered<PartnerInvalidationSource>()
        || !container.isRegistered<TimerSource>())
        return nullptr;
    // The clock is the one optional service here: without it the cubit gets null, whereas the
    // pages get the system clock through clockOf.
    auto cubit = std::make_shared<HabitPartnerCubit>(
        container.get<PartnerRepository>(), container.get<PartnerSharedLifeRepository>(),
        container.get<PartnerSharingRepository>(), container.get<PartnerInvalidationSource>(),
        container.get<TimerSource>(), container.isRegistered<ClockService>() ? container.get<ClockService>() : nullptr);
    // Started but not awaited, so the page is built without waiting for partner data and the cubit
    // may still be loading when it is returned.
    spawnBestEffort(cubit->load());
    cubit->startAutoRefresh();
    return cubit;
}

HabitBloc *habitBlocOf(const PageContext &context)
{
    // A borrowed pointer: the handle the scope returns is a temporary that ends with this
    // statement, so the scope has to keep the bloc alive for as long as a page uses it. Null
    // without a scope.
    return context.scope ? context.scope->get<HabitBloc>().get() : nullptr;
}

std::shared_ptr<ClockService> clockOf(ServiceLocator &container)
{
    return container.isRegistered<ClockService>() ? container.get<ClockService>() : SystemClockService::shared();
}

std::shared_ptr<HabitAlarmCoordinator> alarmsOf(ServiceLocator &container)
{
    return container.isRegistered<HabitAlarmCoordinator>() ? container.get<HabitAlarmCoordinator>() : nullptr;
}

// Shared by editing, the create route and quick add. The inputs tell them apart: a habit is set
// when editing and absent for a new one.
QWidget *buildHabitEditor(ServiceLocator &container, const PageContext &context, HabitEditorInputs inputs)
{
    return new HabitEditorPage(std::move(inputs), habitBlocOf(context), alarmsOf(container), clockOf(container));
}

// The editor of a habit in the editor surface (a side panel on wide windows, else a page);
// completes when it closes.
QCoro::Task<void> editHabit(ServiceLocator *container, PageContext context, QPointer<QWidget> from, Habit habit)
{
    // The page that asked may already be destroyed; the QPointer then reads null and no editor
    // opens.
    if (!from)
        co_return;
    // Captures copies of the context and habit, so each call can build an editor without relying
    // on the caller's objects. The container is held by address and must outlive the builder.
    std::function<QWidget *()> builder = [container, context, habit] {
        return buildHabitEditor(*container, context,
                                HabitEditorInputs{habit, std::nullopt, std::nullopt, std::nullopt});
    };
    // While this waits, the coroutine frame keeps the builder and the by-value parameters alive.
    co_await showAdaptiveEditorSurfaceAny(from.data(), builder, 820);
}

} // namespace

void registerHabitTrackerPages(ServiceLocator &container, PageRegistry &registry)
{
    // The lambdas below keep these two addresses and run long after this function returns, so the
    // container and the registry must both outlive the registered routes and pages.
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    registry.registerRoute(AppRouteKind::habits, [c, r](const PageRequest &request) {
        const RouteMoves moves{request.context.navigation};
        HabitListPageInputs inputs;
        inputs.context = request.context;
        inputs.initialGoalId = textArgument(request.arguments);
        inputs.onCreate = moves.opens(RouteConstants::habitCreate.toString());
        inputs.onOpen = moves.byId(&NavigationService::openHabit);
        // Made anew for each request and handed to closingWithPage together with the page; null
        // when a partner service is missing.
        inputs.partner = habitPartnerCubit(*c);
        QWidget *page = closingWithPage(r->pageOr(AppRouteKind::habits, inputs, request.path), {inputs.partner});
        return r->wrapInGuide(page, FeatureGuideRequest{u"habits"_s, request.context.userKey, true});
    });
    registry.registerRoute(AppRouteKind::habitCreate, [r](const PageRequest &request) {
        HabitEditorPageInputs inputs{request.context, std::nullopt, std::nullopt, std::nullopt};
        // The two argument types are tried one after the other. One that doesn't match leaves its
        // fields empty, so a visit without arguments gives a blank new habit.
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
            // Copied because the edit callback lives on in the page, after the inputs reference is
            // gone.
            const PageContext context = inputs.context;
            HabitDetailsPage::Inputs details{inputs.habitId,
                                             [c, context](QWidget *page, Habit habit) -> QCoro::Task<void> {
                                                 return editHabit(c, context, QPointer<QWidget>(page), habit);
                                             }};
            return new HabitDetailsPage(std::move(details), habitBlocOf(inputs.context), clockOf(*c));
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
            const PageContext context = inputs.context;
            // The edit callback needs the page, but the config holding it is moved into the page's
            // constructor before the page exists. Both sides therefore share this holder, filled
            // right after construction. Its QPointer turns null when the page is destroyed, which
            // editHabit checks.
            auto page = std::make_shared<QPointer<QWidget>>();
            config.onEditHabit = [c, context, page](const Habit &habit) {
                spawnReported(editHabit(c, context, *page, habit));
            };
            auto *list = new HabitListPage(std::move(config), habitBlocOf(inputs.context), inputs.partner, clockOf(*c));
            *page = list;
            return list;
        });

    // "/habits/new": a new habit, linked to a goal or prefilled by its route.
    registry.registerPage<HabitEditorPageInputs>(
        AppRouteKind::habitCreate, [c](const HabitEditorPageInputs &inputs) -> QWidget * {
            return buildHabitEditor(*c, inputs.context,
                                    HabitEditorInputs{std::nullopt, inputs.goalId, inputs.milestoneId, inputs.prefill});
        });
    // Quick add's "عادت جدید" (also the main shell's create-habit action): a new habit in the
    // editor surface (at most 820 wide).
    QuickAddEntries::of(container)->add({
        .group = QuickAddGroup::create,
        .id = u"habit"_s,
        .label = u"عادت جدید"_s,
        .subtitle = u"یک عادت روزانه یا هفتگی بساز"_s,
        .icon = u"repeat_rounded"_s,
        .run =
            [c](const QuickAddContext &context) {
                // Copied for the builder below, which may run after the quick-add context has
                // gone.
                const PageContext page = context.page;
                context.openEditor({820, RouteConstants::habitCreate.toString(), [c, page]() -> QWidget * {
                                        return buildHabitEditor(*c, page, HabitEditorInputs{});
                                    }});
            },
        .order = 20,
        .emphasised = true,
    });
}

} // namespace vevuvi
