/*
 * Connects the task screens to the app: route builders turn a request into typed page inputs, and
 * page builders registered under the same route kinds turn those inputs into widgets. The two
 * halves meet through the page registry, so the inputs type given by a route has to match the one
 * its page was registered with. Services come from the container and the task state from the page
 * scope, while partner cubits are made per page and tied to that page's life. Quick add entries
 * and the program hub are registered along with the task pages. The registered callbacks hold
 * plain pointers to the container and the registry, so both must outlive them.
 */
#include "features/tasks/ui/register_tasks_pages.h"

#include "core/di/service_locator.h"
#include "core/notifications/notification_scheduler.h"
#include "core/permissions/notification_permission.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/account_hooks.h"
#include "core/shell_contracts/goal_linked_editor_arguments.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/quick_add_entries.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/router_pages.h"
#include "core/shell_contracts/shell_destinations.h"
#include "features/calendar/calendar_feature.h"
#include "features/calendar/presentation/partner/calendar_partner_cubit.h"
#include "features/calendar/ui/calendar_page_inputs.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"
#include "features/settings/domain/repositories/settings_repository.h"
#include "features/settings/domain/usecases/update_notifications.h"
#include "features/settings/presentation/settings_bloc.h"
#include "features/tasks/domain/services/task_alarm_coordinator.h"
#include "features/tasks/domain/services/task_reminder_coordinator.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/ui/pages/program_page.h"
#include "features/tasks/ui/pages/task_by_id_page.h"
#include "features/tasks/ui/pages/task_calendar_page.h"
#include "features/tasks/ui/pages/task_decomposer_page.h"
#include "features/tasks/ui/pages/task_details_page.h"
#include "features/tasks/ui/pages/task_editor_page.h"
#include "features/tasks/ui/pages/task_kanban_page.h"
#include "features/tasks/ui/pages/task_list_page.h"
#include "features/tasks/ui/partner/shared_task_editor_presenter.h"
#include "features/tasks/ui/partner/shared_task_quick_add.h"
#include "features/tasks/ui/tasks_page_inputs.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A registered clock wins, so pages and the use case built here share one source of time;
// otherwise the shared system clock serves and the result needs no registration.
std::shared_ptr<ClockService> clockOf(ServiceLocator &container)
{
    if (std::shared_ptr<ClockService> clock = container.tryGet<ClockService>())
        return clock;
    return SystemClockService::shared();
}

// The pointer is borrowed: the owner handed back by the scope is dropped when this returns, so it
// stays valid only while something else holds the bloc. A null scope gives null, and callers pass
// that straight on to the pages.
TaskBloc *taskBlocOf(const std::shared_ptr<PageScope> &scope)
{
    return scope ? scope->get<TaskBloc>().get() : nullptr;
}

// A machine made (and started) the first time it is asked for.
template <typename T>
struct Lazy {
    std::function<std::shared_ptr<T>()> make;
    std::shared_ptr<T> made;
    // Kept apart from `made` because null is a valid outcome: when the services are missing, the
    // first call stores null and later calls return it without running `make` again.
    bool tried = false;

    std::shared_ptr<T> get()
    {
        if (!tried) {
            // Set before `make` runs, so a call to get() from inside `make` returns the still
            // empty `made` instead of recursing.
            tried = true;
            if (make)
                made = make();
        }
        return made;
    }
};

// A partner cubit over the container's partner services, loaded and refreshing itself; null
// while one of them is not registered.
template <typename Cubit, typename... Extra>
std::shared_ptr<Cubit> partnerCubit(ServiceLocator &container, Extra... extra)
{
    // All five are checked before anything is fetched, so a partly registered partner feature
    // gives null and no half-built cubit. The caller's Lazy remembers that null, so services
    // registered later are not noticed by the same hub.
    if (!container.isRegistered<PartnerRepository>() || !container.isRegistered<PartnerSharedLifeRepository>()
        || !container.isRegistered<PartnerSharingRepository>() || !container.isRegistered<PartnerInvalidationSource>()
        || !container.isRegistered<TimerSource>())
        return nullptr;
    // Extra arguments go after the five common services: the task cubit passes none, the habit
    // cubit adds a clock as its sixth.
    auto cubit =
        std::make_shared<Cubit>(container.get<PartnerRepository>(), container.get<PartnerSharedLifeRepository>(),
                                container.get<PartnerSharingRepository>(), container.get<PartnerInvalidationSource>(),
                                container.get<TimerSource>(), std::move(extra)...);
    // The load is started and not awaited, so the cubit can be returned before its data has
    // arrived, and whoever shows it has to cope with the loading state.
    spawnBestEffort(cubit->load());
    cubit->startAutoRefresh();
    return cubit;
}

// The program hub's machines, each made on its first use and closed with the hub.
struct ProgramMachines {
    // Only stores the recipes; no machine is made here. The lambdas keep the container's address,
    // so the container has to outlive this object.
    ProgramMachines(ServiceLocator &container, const PageContext &context)
    {
        ServiceLocator *c = &container;
        // The user is fixed when the hub is built, but the clock is read when the routine calendar
        // is first asked for, so a hub opened before midnight and first used after it gets the
        // range of the new day.
        routineCalendar.make = [c, user = orLocalUser(context.userKey)] {
            const DateTime now = c->isRegistered<ClockService>() ? c->get<ClockService>()->now() : DateTime::now();
            const auto [start, end] = calendarRoutineRange(now);
            return startedMachine(registeredOrNull<FitnessRoutineCalendarBloc>(*c),
                                  FitnessRoutineCalendarStarted{user, start, end});
        };
        calendarPartner.make = [c] { return makeCalendarPartnerCubit(*c); };
        taskPartner.make = [c] { return partnerCubit<TaskPartnerCubit>(*c); };
        habitPartner.make = [c] { return partnerCubit<HabitPartnerCubit>(*c, registeredOrNull<ClockService>(*c)); };
    }

    // Reads `made` and never calls get(), so closing cannot create a machine that nobody used.
    // Afterwards get() would still hand out the closed machine, so this belongs at the end of the
    // hub's life.
    void close()
    {
        const std::shared_ptr<StateMachineBase> machines[] = {routineCalendar.made, calendarPartner.made,
                                                              taskPartner.made, habitPartner.made};
        for (const auto &machine : machines) {
            // Skips machines that were never made, those whose recipe gave null, and those
            // something else has already closed.
            if (machine && !machine->isClosed())
                machine->close();
        }
    }

    Lazy<FitnessRoutineCalendarBloc> routineCalendar;
    Lazy<CalendarPartnerCubit> calendarPartner;
    Lazy<TaskPartnerCubit> taskPartner;
    Lazy<HabitPartnerCubit> habitPartner;
};

// The hub's inputs from the shell's: its sub-tab and create actions, the navigation moves, the
// education switch and the machines' getters.
ProgramPageInputs programInputs(const ShellDestinationInputs &shell, const std::shared_ptr<ProgramMachines> &machines)
{
    ProgramPageInputs inputs;
    inputs.context = shell.context;
    inputs.tab = shell.programTab;
    inputs.watchTab = shell.watchProgramTab;
    inputs.onTabSelected = shell.programTabSelected;
    inputs.onCreateTask = shell.createTask;
    inputs.onCreateHabit = shell.createHabit;
    // Without a navigation service these four callbacks keep their default values, while the tab
    // and create actions above still come from the shell.
    if (std::shared_ptr<NavigationService> nav = shell.context.navigation) {
        const RouteMoves moves{nav};
        inputs.openTask = moves.byId(&NavigationService::openTask);
        inputs.openHabit = moves.byId(&NavigationService::openHabit);
        inputs.onStartFocus = moves.opensWith(RouteConstants::focus.toString());
        inputs.open = moves.openPath();
    }
    inputs.educationEnabled = shell.features.isEnabled(u"education"_s);
    // Each getter shares ownership of the machines, so they stay alive as long as any copy of
    // these inputs does. The hub receives getters and not the machines themselves, which is what
    // delays their creation until first use.
    inputs.routineCalendar = [machines] { return machines->routineCalendar.get(); };
    inputs.calendarPartner = [machines] { return machines->calendarPartner.get(); };
    inputs.taskPartner = [machines] { return machines->taskPartner.get(); };
    inputs.habitPartner = [machines] { return machines->habitPartner.get(); };
    return inputs;
}

// The page context is left behind on purpose of the split: the caller passes its scope to
// buildTaskEditor separately, and only the task, goal, milestone and prefill travel on.
TaskEditorInputs editorInputs(const TaskEditorPageInputs &inputs)
{
    TaskEditorInputs out;
    out.task = inputs.task;
    out.initialGoalId = inputs.goalId;
    out.initialMilestoneId = inputs.milestoneId;
    out.prefill = inputs.prefill;
    return out;
}

// The routes' inputs: what the router hands the task pages.
void registerTaskRoutes(ServiceLocator &container, PageRegistry &registry)
{
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    // The route's argument, when it is text, becomes the initial goal id of the list. This route
    // starts in the personal scope; other scopes are reached by calling buildTaskListRoute with
    // another value.
    registry.registerRoute(AppRouteKind::tasks, [c, r](const PageRequest &request) {
        QWidget *page = buildTaskListRoute(*c, *r, request.context, textArgument(request.arguments),
                                           TaskOwnershipScope::personal, request.path);
        return r->wrapInGuide(page, FeatureGuideRequest{u"tasks"_s, request.context.userKey, true});
    });
    registry.registerRoute(AppRouteKind::taskCreate, [r](const PageRequest &request) {
        TaskEditorPageInputs inputs{request.context, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
        // The argument's type decides what is filled in: a goal link sets the goal and milestone,
        // a prefill sets the prefill. With neither, all four optionals stay empty and the editor
        // opens for a plain new task.
        if (const auto *linked = routeArgument<GoalLinkedEditorArguments>(request.arguments)) {
            inputs.goalId = linked->goalId;
            inputs.milestoneId = linked->milestoneId;
        }
        if (const auto *prefill = routeArgument<TaskEditorPrefill>(request.arguments))
            inputs.prefill = *prefill;
        return r->pageOr(AppRouteKind::taskCreate, inputs, request.path);
    });
    registry.registerRoute(AppRouteKind::taskDetails, [r](const PageRequest &request) {
        const QString taskId = request.parameter(u"taskId");
        auto nav = request.context.navigation;
        return r->pageOr(
            AppRouteKind::taskDetails,
            TaskDetailsPageInputs{request.context, taskId, [nav, taskId] { spawnReported(nav->editTask(taskId)); }},
            request.path);
    });
    registry.registerRoute(AppRouteKind::taskEdit, [r](const PageRequest &request) -> QWidget * {
        // The shell's one TaskBloc (a scope may offer a bare task list instead).
        std::shared_ptr<Cubit<TaskState>> taskList = scopedMachine<TaskBloc>(request.context);
        if (!taskList)
            taskList = scopedMachine<Cubit<TaskState>>(request.context);
        // The page below looks its task up in this list, so without one there is nothing to search
        // and the placeholder is shown.
        if (!taskList)
            return PageRegistry::placeholder(request.path);
        // Copied because the builder below can run after this call has returned, when the
        // reference to the request may no longer be valid.
        const PageContext context = request.context;
        const QString path = request.path;
        return new TaskByIdPage(
            request.parameter(u"taskId"), taskList,
            [r, context, path](const Task &task) {
                // The found task goes in as the second member and the other optionals stay empty.
                // The inputs type is the one registered for taskEdit in registerTasksPages, so the
                // lookup ends in the same editor that serves creation.
                return r->pageOr(AppRouteKind::taskEdit,
                                 TaskEditorPageInputs{context, task, std::nullopt, std::nullopt, std::nullopt}, path);
            },
            EntityPageBuilders{request.waiting,
                               [] { return static_cast<QWidget *>(new MissingEntityPage(u"کار"_s)); }});
    });
}

} // namespace

QWidget *buildTaskListRoute(ServiceLocator &container, const PageRegistry &registry, const PageContext &context,
                            std::optional<QString> initialGoalId, TaskOwnershipScope scope, const QString &path)
{
    const RouteMoves moves{context.navigation};
    TaskListPageInputs inputs;
    inputs.context = context;
    inputs.initialGoalId = std::move(initialGoalId);
    inputs.initialOwnershipScope = scope;
    inputs.onCreate = moves.opens(RouteConstants::taskCreate.toString());
    inputs.onOpen = moves.byId(&NavigationService::openTask);
    inputs.onStartFocus = moves.opensWith(RouteConstants::focus.toString());
    inputs.onOpenBoard = moves.opens(RouteConstants::taskKanban.toString());
    inputs.onOpenCalendar = moves.opens(RouteConstants::taskCalendar.toString());
    // The same five services as in partnerCubit have to be present; if one is missing,
    // `inputs.partner` stays null and the page is built without a partner cubit.
    if (container.isRegistered<PartnerRepository>() && container.isRegistered<PartnerSharedLifeRepository>()
        && container.isRegistered<PartnerSharingRepository>() && container.isRegistered<PartnerInvalidationSource>()
        && container.isRegistered<TimerSource>()) {
        inputs.partner = std::make_shared<TaskPartnerCubit>(
            container.get<PartnerRepository>(), container.get<PartnerSharedLifeRepository>(),
            container.get<PartnerSharingRepository>(), container.get<PartnerInvalidationSource>(),
            container.get<TimerSource>());
        spawnBestEffort(inputs.partner->load());
        inputs.partner->startAutoRefresh();
    }
    // The cubit is given to the page and also bound to its life here, because its automatic
    // refresh was started for this page alone. The entry is null when the partner services are
    // missing.
    return closingWithPage(registry.pageOr(AppRouteKind::tasks, inputs, path), {inputs.partner});
}

// Every lookup may come back empty, and the result is trimmed to match. For example, with settings
// and permission but no scheduler and no registered use case, preferences and permission status
// stay readable while updateNotifications is emptied.
TaskEditorServices taskEditorServices(ServiceLocator &container, const std::shared_ptr<PageScope> &scope)
{
    const std::shared_ptr<SettingsRepository> settings = container.tryGet<SettingsRepository>();
    const std::shared_ptr<NotificationPermission> permission = container.tryGet<NotificationPermission>();
    std::shared_ptr<UpdateNotifications> update = container.tryGet<UpdateNotifications>();
    const std::shared_ptr<NotificationScheduler> scheduler = container.tryGet<NotificationScheduler>();
    // Without the settings feature's own use case, one over the same reminder slots.
    if (!update && settings && permission && scheduler)
        update = std::make_shared<UpdateNotifications>(settings, permission, scheduler, AccountHooks::of(container),
                                                       clockOf(container));
    // The scope keeps ownership of the settings bloc; the editor's services get a QPointer, which
    // turns null if the bloc is destroyed while the editor is open.
    const std::shared_ptr<SettingsBloc> settingsBloc = scope ? scope->get<SettingsBloc>() : nullptr;
    TaskEditorServices services =
        TaskEditorServices::from(clockOf(container), settings, permission, update,
                                 QPointer<SettingsBloc>(settingsBloc.get()), container.tryGet<TaskAlarmCoordinator>());
    // Without the settings side the editor treats reminders as it does with no answer.
    if (!settings)
        services.readNotificationPreferences = {};
    if (!permission)
        services.notificationPermissionStatus = {};
    if (!update)
        services.updateNotifications = {};
    return services;
}

// The one place where an editor is put together: the create page, the by-id edit page and quick
// add all come through here. The task bloc and the settings bloc are taken from the same scope.
QWidget *buildTaskEditor(ServiceLocator &container, const std::shared_ptr<PageScope> &scope, TaskEditorInputs inputs)
{
    return new TaskEditorPage(std::move(inputs), taskBlocOf(scope), taskEditorServices(container, scope));
}

void registerTasksPages(ServiceLocator &container, PageRegistry &registry)
{
    registerTaskRoutes(container, registry);
    ServiceLocator *c = &container;
    // Serves both creating and editing; what differs is whether `inputs.task` holds a task.
    const auto editor = [c](const TaskEditorPageInputs &inputs) -> QWidget * {
        return buildTaskEditor(*c, inputs.context.scope, editorInputs(inputs));
    };
    registry.registerPage<TaskEditorPageInputs>(AppRouteKind::taskCreate, editor);
    // The by-id edit page builds the editor for the task it found.
    registry.registerPage<TaskEditorPageInputs>(AppRouteKind::taskEdit, editor);
    registry.registerPage<TaskDetailsPageInputs>(
        AppRouteKind::taskDetails, [](const TaskDetailsPageInputs &inputs) -> QWidget * {
            TaskBloc *bloc = taskBlocOf(inputs.context.scope);
            // The decomposer goes on the page's own navigator, over the same TaskBloc.
            auto page = std::make_shared<QPointer<QWidget>>();
            const QString taskId = inputs.taskId;
            // The decomposer can be asked for long after the page was built, so the bloc is
            // watched and not held as a bare pointer. If the bloc or the page is gone by then, the
            // callback does nothing.
            const QPointer<TaskBloc> held(bloc);
            // The callback needs the page that is still being constructed, so it captures a shared
            // box that starts empty and is filled on the line after. Capturing `details` itself
            // would copy an uninitialized pointer.
            auto *details = new TaskDetailsPage(taskId, bloc, inputs.onEdit, [page, taskId, held] {
                if (*page && held)
                    spawnReported(TaskDecomposerPage::push(page->data(), taskId, held.data()));
            });
            *page = details;
            return details;
        });
    // "/tasks": the list page on the shell's TaskBloc and the route's partner cubit.
    registry.registerPage<TaskListPageInputs>(AppRouteKind::tasks, [c](const TaskListPageInputs &inputs) -> QWidget * {
        TaskListPageConfig config;
        config.onCreateTask = inputs.onCreate;
        config.onOpenTask = inputs.onOpen;
        // The route's callback takes a std::any and the page's takes a task id, so the id is
        // wrapped as a QString. Without a focus action the page's callback stays empty instead of
        // becoming a wrapper around nothing.
        if (const OpenWithArgument focus = inputs.onStartFocus)
            config.onStartFocus = [focus](const QString &taskId) { focus(std::any(taskId)); };
        if (const std::shared_ptr<NavigationService> navigation = inputs.context.navigation)
            config.onEditTask = [navigation](const QString &taskId) { spawnReported(navigation->editTask(taskId)); };
        config.onOpenBoard = inputs.onOpenBoard;
        config.onOpenCalendar = inputs.onOpenCalendar;
        config.initialGoalId = inputs.initialGoalId;
        config.initialOwnershipScope = inputs.initialOwnershipScope;
        config.showAppBar = inputs.showAppBar;
        config.showPageHeader = inputs.showHeader;
        config.showCreateButton = inputs.showCreateButton;
        config.guideScope = inputs.context.guideScope;
        return new TaskListPage(std::move(config), taskBlocOf(inputs.context.scope), inputs.partner, clockOf(*c));
    });
    registry.registerPage<SimplePageInputs>(AppRouteKind::taskKanban, [c](const SimplePageInputs &inputs) -> QWidget * {
        return new TaskKanbanPage(taskBlocOf(inputs.context.scope), clockOf(*c));
    });
    registry.registerPage<SimplePageInputs>(
        AppRouteKind::taskCalendar, [c](const SimplePageInputs &inputs) -> QWidget * {
            return new TaskCalendarPage(taskBlocOf(inputs.context.scope), clockOf(*c));
        });
    // Quick add's "کار برای من" (also the main shell's create-task action): a new task in the
    // editor surface (at most 780 wide), and "کار برای ما", a task shared with the partner.
    const std::shared_ptr<QuickAddEntries> quickAdd = QuickAddEntries::of(container);
    quickAdd->add({
        .group = QuickAddGroup::create,
        .id = u"task"_s,
        .label = u"کار برای من"_s,
        .subtitle = u"یک کار شخصی بساز"_s,
        .icon = u"add_task_rounded"_s,
        .run =
            [c](const QuickAddContext &context) {
                // The scope is copied by shared pointer because the builder below may run after
                // the quick add context is gone. Empty editor inputs then mean a new task with no
                // goal, milestone or prefill.
                const std::shared_ptr<PageScope> scope = context.page.scope;
                context.openEditor({780, RouteConstants::taskCreate.toString(), [c, scope]() -> QWidget * {
                                        return buildTaskEditor(*c, scope, TaskEditorInputs{});
                                    }});
            },
        .order = 10,
        .emphasised = true,
    });
    quickAdd->add({
        .group = QuickAddGroup::create,
        .id = u"shared_task"_s,
        .label = u"کار برای ما"_s,
        .subtitle = u"یک کار مشترک در فضای «ما» بساز"_s,
        .icon = u"groups_rounded"_s,
        .run = [](const QuickAddContext &context) { spawnReported(openSharedTaskQuickAdd(context)); },
        .order = 30,
    });
    registerSharedTaskEditorPresenter(container);
    registerProgramPage(container, registry);
}

void registerProgramPage(ServiceLocator &container, PageRegistry &registry)
{
    ServiceLocator *c = &container;
    PageRegistry *r = &registry;
    // The program hub: its tabs are the registry's calendar, task list and habit list pages,
    // read while the hub is built.
    registry.registerShellDestination<ProgramPageInputs>(
        u"program"_s, [c, r](const ProgramPageInputs &inputs) -> QWidget * {
            // The clock is resolved on each build, so a rebuilt hub takes its tabs from the
            // current time and not from the moment of registration.
            return new ProgramPage(inputs, programTabPagesFrom(*r, inputs, clockOf(*c)->now()));
        });
    // The main shell's "program" destination: the hub on the shell's sub-tab and create actions,
    // built again when the education feature is switched.
    ShellDestinations::of(container)->add(ShellDestination{
        u"program"_s,
        [c, r](const ShellDestinationInputs &shell) -> QWidget * {
            // Each build gets its own set of machines, so a hub rebuilt after the education switch
            // starts with none made, and closing the old page's set does not touch the new one.
            auto machines = std::make_shared<ProgramMachines>(*c, shell.context);
            // The key and the type inside std::any must match the registration above, which
            // expects ProgramPageInputs. A null result is replaced by the placeholder, so the
            // connection below has a widget to attach to.
            QWidget *page = r->buildShellDestination(u"program"_s, std::any(programInputs(shell, machines)));
            if (!page)
                page = PageRegistry::placeholder(u"/program"_s);
            // The machines the page's getters made go with it.
            QObject::connect(page, &QObject::destroyed, [machines] { machines->close(); });
            return page;
        },
        [](const ShellDestinationInputs &shell) { return shell.features.isEnabled(u"education"_s) ? u"1"_s : u"0"_s; },
        {},
        u"program_workspace"_s});
}

} // namespace vevuvi
