#include "features/goals/ui/register_goals_pages.h"

#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid.h"
#include "core/shared/window_lifecycle.h"
#include "core/shell_contracts/app_routes.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/quick_add_entries.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/router_pages.h"
#include "features/goals/data/datasources/local/goal_editor_draft_local_data_source.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/goals/presentation/goal_partner_cubit.h"
#include "features/goals/ui/details/goal_details_page.h"
#include "features/goals/ui/editor/goal_editor_page.h"
#include "features/goals/ui/goal_by_id_page.h"
#include "features/goals/ui/goals_page_inputs.h"
#include "features/goals/ui/pages/goals_page.h"
#include "features/goals/ui/widgets/goal_scope.h"
#include "features/goals/ui/widgets/goal_screen_widgets.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"
#include "features/tasks/presentation/bloc/task_bloc.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Waits for the route a move pushed until it is popped.
QCoro::Task<void> untilClosed(QCoro::Task<std::any> move)
{
    co_await std::move(move);
}

QWidget *goalDetailsPage(ServiceLocator &container, const PageRegistry &registry, const PageRequest &request)
{
    const QString goalId = request.parameter(u"goalId");
    std::shared_ptr<NavigationService> nav = request.context.navigation;
    GoalDetailsPageInputs inputs;
    inputs.context = request.context;
    inputs.goalId = goalId;
    if (const auto *action = routeArgument<GoalPostCreateAction>(request.arguments))
        inputs.postCreateAction = *action;
    if (nav) {
        inputs.onEdit = [nav](QString id) { return untilClosed(nav->editGoal(id)); };
        inputs.onCreateTask = [nav](QString id, std::optional<QString> milestone) {
            return untilClosed(nav->createTaskForGoal(id, std::move(milestone)));
        };
        inputs.onCreateHabit = [nav](QString id, std::optional<QString> milestone) {
            return untilClosed(nav->createHabitForGoal(id, std::move(milestone)));
        };
        inputs.onOpenTask = [nav](QString id) { return untilClosed(nav->openTask(id)); };
        inputs.onOpenHabit = [nav](QString id) { return untilClosed(nav->openHabit(id)); };
        inputs.onStartFocus = [nav](QString taskId) {
            return untilClosed(nav->pushNamed(RouteConstants::focus.toString(), std::any(taskId)));
        };
        inputs.onShowTasks = [nav, goalId] {
            return untilClosed(nav->pushNamed(RouteConstants::tasks.toString(), std::any(goalId)));
        };
        inputs.onShowHabits = [nav, goalId] {
            return untilClosed(nav->pushNamed(RouteConstants::habits.toString(), std::any(goalId)));
        };
        inputs.onClose = [nav] { nav->pop(); };
    }
    inputs.connections = registeredOrNull<GoalConnectionsCubit>(container);
    return closingWithPage(registry.pageOr(AppRouteKind::goalDetails, inputs, request.path), {inputs.connections});
}

GoalEditorSaveState saveStateOf(const GoalState &state)
{
    using S = GoalEditorSaveState::Status;
    GoalEditorSaveState view;
    switch (state.status) {
    case GoalViewStatus::initial:
        view.status = S::initial;
        break;
    case GoalViewStatus::loading:
        view.status = S::loading;
        break;
    case GoalViewStatus::saving:
        view.status = S::saving;
        break;
    case GoalViewStatus::ready:
        view.status = S::ready;
        break;
    case GoalViewStatus::failure:
        view.status = S::failure;
        break;
    }
    view.requestId = state.requestId;
    view.message = state.message;
    if (state.failure)
        view.failureMessage = state.failure->message();
    view.createdGoalId = state.lastCreatedGoalId;
    return view;
}

// The editor page over the shell's goal list: its saves go there with the page's request id.
QWidget *buildGoalEditor(ServiceLocator &container, const GoalEditorPageInputs &inputs)
{
    const std::shared_ptr<GoalBloc> bloc = scopedMachine<GoalBloc>(inputs.context);
    const std::weak_ptr<GoalBloc> weak = bloc;
    GoalEditorPageServices services;
    services.drafts = inputs.drafts ? inputs.drafts : registeredOrNull<GoalEditorDraftLocalDataSource>(container);
    services.timers = container.isRegistered<TimerSource>()
                          ? container.get<TimerSource>()
                          : std::shared_ptr<TimerSource>(std::make_shared<QtTimerSource>());
    services.clock =
        container.isRegistered<ClockService>() ? container.get<ClockService>() : SystemClockService::shared();
    services.lifecycle = registeredOrNull<WindowLifecycle>(container);
    services.newRequestId = [] { return uuidV4(); };
    services.send = [weak](GoalEditorSaveRequest request) {
        const std::shared_ptr<GoalBloc> goals = weak.lock();
        if (!goals)
            return;
        if (request.create)
            goals->add(GoalCreateRequested{std::move(*request.create), request.requestId});
        else if (request.update)
            goals->add(GoalUpdateRequested{std::move(*request.update), request.requestId});
    };
    const std::shared_ptr<NavigationService> navigation = inputs.context.navigation;
    services.openDetails = [navigation](QWidget *editor, QString goalId, GoalPostCreateAction action) {
        closeAdaptiveEditorSurface(editor, std::any(true));
        if (navigation)
            spawnReported(navigation->pushNamed(AppRoutes::goalDetails(goalId), std::any(action)));
    };
    auto *page = new GoalEditorPage(inputs.goal, std::move(services));
    if (bloc) {
        QObject::connect(bloc.get(), &StateMachineBase::changed, page, [page, weak] {
            if (const std::shared_ptr<GoalBloc> goals = weak.lock())
                page->onSaveState(saveStateOf(goals->state()));
        });
        page->onSaveState(saveStateOf(bloc->state()));
    }
    return page;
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
        // The goal references come from the page's scope once a widget asks: the list itself shows
        // none, and starting them here would read every goal before the page's first frame.
        GoalScope::attach(page, nullptr, goals);
        return page;
    });
    registry.registerRoute(AppRouteKind::goalCreate, [c, r](const PageRequest &request) {
        return r->pageOr(
            AppRouteKind::goalCreate,
            GoalEditorPageInputs{request.context, std::nullopt, registeredOrNull<GoalEditorDraftLocalDataSource>(*c)},
            request.path);
    });
    registry.registerRoute(AppRouteKind::goalEdit, [c, r](const PageRequest &request) -> QWidget * {
        std::shared_ptr<GoalBloc> goals = scopedMachine<GoalBloc>(request.context);
        if (!goals)
            return PageRegistry::placeholder(request.path);
        const PageContext context = request.context;
        const QString path = request.path;
        const std::shared_ptr<GoalEditorDraftLocalDataSource> drafts =
            registeredOrNull<GoalEditorDraftLocalDataSource>(*c);
        return new GoalByIdPage(
            request.parameter(u"goalId"), goals,
            [r, context, path, drafts](const Goal &goal) {
                return r->pageOr(AppRouteKind::goalEdit, GoalEditorPageInputs{context, goal, drafts}, path);
            },
            EntityPageBuilders{request.waiting,
                               [] { return static_cast<QWidget *>(new MissingEntityPage(u"هدف"_s)); }});
    });
    registry.registerRoute(AppRouteKind::goalDetails,
                           [c, r](const PageRequest &request) { return goalDetailsPage(*c, *r, request); });
    // "/goals/<id>": the goal's details over the shell's goal, task and habit machines.
    registry.registerPage<GoalDetailsPageInputs>(
        AppRouteKind::goalDetails, [c](const GoalDetailsPageInputs &inputs) -> QWidget * {
            return new GoalDetailsPage(inputs, scopedMachine<GoalBloc>(inputs.context),
                                       scopedMachine<TaskBloc>(inputs.context),
                                       scopedMachine<HabitBloc>(inputs.context), registeredOrNull<ClockService>(*c));
        });

    // "/goals/new" and "/goals/<id>/edit": the goal editor.
    registry.registerPage<GoalEditorPageInputs>(
        AppRouteKind::goalCreate, [c](const GoalEditorPageInputs &inputs) { return buildGoalEditor(*c, inputs); });
    registry.registerPage<GoalEditorPageInputs>(
        AppRouteKind::goalEdit, [c](const GoalEditorPageInputs &inputs) { return buildGoalEditor(*c, inputs); });
    // Quick add's "هدف جدید", shown while goals are shown in quick add: a new goal in the editor
    // surface (at most 900 wide).
    QuickAddEntries::of(container)->add({
        .group = QuickAddGroup::more,
        .id = u"goal"_s,
        .label = u"هدف جدید"_s,
        .subtitle = u"یک مسیر پیشرفت تعریف کن"_s,
        .icon = u"flag_rounded"_s,
        .featureId = u"goals"_s,
        .run =
            [c](const QuickAddContext &context) {
                const PageContext page = context.page;
                context.openEditor({900, RouteConstants::goalCreate.toString(), [c, page]() -> QWidget * {
                                        return buildGoalEditor(*c, GoalEditorPageInputs{page, std::nullopt, nullptr});
                                    }});
            },
        .order = 20,
    });
}

} // namespace vevuvi
