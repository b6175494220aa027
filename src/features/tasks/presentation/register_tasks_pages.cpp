/*
 * Tells the page registry how to build each task screen: create and edit, details, list, kanban,
 * calendar and the shell's "program" hub. Registration only stores builder functions; each one
 * runs when its page is wanted and then takes the TaskBloc from the page scope and the clock from
 * the container. Those functions keep plain pointers to the container, and the hub's to the
 * registry as well, so both objects must stay in place for as long as a builder can run. The
 * editor also gets a bundle of services put together from whatever the container has registered,
 * with the functions of absent services emptied.
 */
#include "features/tasks/presentation/register_tasks_pages.h"

#include "app/router/navigation_service.h"
#include "app/router/page_registry.h"
#include "app/router/route_inputs.h"
#include "app/router/shell_quick_add.h"
#include "core/permissions/notification_permission.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "di/service_locator.h"
#include "features/alarms/domain/task_alarm_coordinator.h"
#include "features/settings/domain/repositories/settings_repository.h"
#include "features/settings/domain/usecases/update_notifications.h"
#include "features/settings/presentation/settings_bloc.h"
#include "features/tasks/domain/services/task_reminder_coordinator.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/presentation/pages/program_page.h"
#include "features/tasks/presentation/pages/task_calendar_page.h"
#include "features/tasks/presentation/pages/task_decomposer_page.h"
#include "features/tasks/presentation/pages/task_details_page.h"
#include "features/tasks/presentation/pages/task_editor_page.h"
#include "features/tasks/presentation/pages/task_kanban_page.h"
#include "features/tasks/presentation/pages/task_list_page.h"
#include "features/tasks/presentation/partner/shared_task_editor_presenter.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Turns an unregistered service into null, so callers can test for it instead of asking the
// container twice.
template <typename T>
std::shared_ptr<T> registered(ServiceLocator &container)
{
    return container.isRegistered<T>() ? container.get<T>() : nullptr;
}

// Uses the registered clock when there is one, else the shared system clock, so the pages below
// get a clock either way.
std::shared_ptr<ClockService> clockOf(ServiceLocator &container)
{
    if (std::shared_ptr<ClockService> clock = registered<ClockService>(container))
        return clock;
    return SystemClockService::shared();
}

// Gives a plain pointer that does not keep the bloc alive; its lifetime is left to the scope.
// Without a scope the result is null.
TaskBloc *taskBlocOf(const std::shared_ptr<PageScope> &scope)
{
    return scope ? scope->get<TaskBloc>().get() : nullptr;
}

// Copies only the task, goal, milestone and prefill. The page context is left behind, because the
// editor gets its scope as a separate argument.
TaskEditorInputs editorInputs(const TaskEditorPageInputs &inputs)
{
    TaskEditorInputs out;
    out.task = inputs.task;
    out.initialGoalId = inputs.goalId;
    out.initialMilestoneId = inputs.milestoneId;
    out.prefill = inputs.prefill;
    return out;
}

} // namespace

TaskEditorServices taskEditorServices(ServiceLocator &container, const std::shared_ptr<PageScope> &scope)
{
    // Both may be null. The checks further down depend on that to decide which functions the
    // editor keeps.
    const std::shared_ptr<SettingsRepository> settings = registered<SettingsRepository>(container);
    const std::shared_ptr<NotificationPermission> permission = registered<NotificationPermission>(container);
    std::shared_ptr<UpdateNotifications> update = registered<UpdateNotifications>(container);
    // A registered use case wins. Otherwise one is built here, but only when both settings and
    // permission exist; if either is absent, `update` stays null and its function is emptied
    // below.
    if (!update && settings && permission) {
        // Stays empty when no reminder coordinator is registered. When there is one, the function
        // holds a shared pointer to it, so the coordinator lives as long as the function does.
        std::vector<UpdateNotifications::Reconcile> reconcilers;
        if (std::shared_ptr<TaskReminderCoordinator> reminders = registered<TaskReminderCoordinator>(container))
            reconcilers.push_back([reminders] { return reminders->reconcileAll(); });
        update = std::make_shared<UpdateNotifications>(settings, permission, std::move(reconcilers));
    }
    // The settings bloc reaches the editor as a QPointer, which turns null if the bloc is
    // destroyed while the editor is open.
    const std::shared_ptr<SettingsBloc> settingsBloc = scope ? scope->get<SettingsBloc>() : nullptr;
    TaskEditorServices services = TaskEditorServices::from(clockOf(container), settings, permission, update,
                                                           QPointer<SettingsBloc>(settingsBloc.get()),
                                                           registered<TaskAlarmCoordinator>(container));
    // Without the settings side the editor treats reminders as it does with no answer.
    if (!settings)
        services.readNotificationPreferences = {};
    if (!permission)
        services.notificationPermissionStatus = {};
    if (!update)
        services.updateNotifications = {};
    return services;
}

// The one place that builds the editor, used by the create and edit routes and by the shell's
// create action. The page is made without a parent, so it belongs to whoever asked for it.
QWidget *buildTaskEditor(ServiceLocator &container, const std::shared_ptr<PageScope> &scope, TaskEditorInputs inputs)
{
    return new TaskEditorPage(std::move(inputs), taskBlocOf(scope), taskEditorServices(container, scope));
}

void registerTasksPages(ServiceLocator &container, PageRegistry &registry)
{
    // The stored functions outlive this call, so they capture a pointer to the container and not
    // the local reference.
    ServiceLocator *c = &container;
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
            // The id is copied because the callback runs long after `inputs` has gone.
            const QString taskId = inputs.taskId;
            // Guards the callback: if the bloc or the page is gone when the decomposer is asked
            // for, nothing is opened.
            const QPointer<TaskBloc> held(bloc);
            // The callback needs the page, which does not exist until the constructor returns. It
            // therefore reads a shared, still empty QPointer that is filled right after. A
            // QPointer owns nothing, so the page and its own callback do not keep each other
            // alive.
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
        // The focus callback takes a `std::any`, so the id is wrapped as a QString and the
        // receiver has to unwrap that same type. Without a callback `onStartFocus` stays unset.
        if (const OpenWithArgument focus = inputs.onStartFocus)
            config.onStartFocus = [focus](const QString &taskId) { focus(std::any(taskId)); };
        // The shared pointer captured here keeps the navigation service alive as long as the page
        // holds the callback. Without navigation `onEditTask` stays unset.
        if (const std::shared_ptr<NavigationService> navigation = inputs.context.navigation)
            config.onEditTask = [navigation](const QString &taskId) { spawnReported(navigation->editTask(taskId)); };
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
    // The main shell's create-task action: a new task in the editor surface (at most 780 wide).
    ShellCreateEditors::of(container)->createTask = [c](const PageContext &context) -> QWidget * {
        // Empty inputs mean a new task with no goal, milestone or prefill; only the scope of the
        // calling context is used.
        return buildTaskEditor(*c, context.scope, TaskEditorInputs{});
    };
    registerSharedTaskEditorPresenter(container);
    registerProgramPage(container, registry);
}

void registerProgramPage(ServiceLocator &container, PageRegistry &registry)
{
    ServiceLocator *c = &container;
    // The function is stored in the same registry it points to, so the registry must not be moved
    // once this has run.
    PageRegistry *r = &registry;
    // The main shell's "program" destination: its tabs are the registry's calendar, task list
    // and habit list pages, read while the hub is built.
    registry.registerShellDestination<ProgramPageInputs>(
        u"program"_s, [c, r](const ProgramPageInputs &inputs) -> QWidget * {
            // The time is read at each build, so a hub opened on a later day starts from that day
            // and not from the moment of registration.
            return new ProgramPage(inputs, programTabPagesFrom(*r, inputs, clockOf(*c)->now()));
        });
}

} // namespace vevuvi
