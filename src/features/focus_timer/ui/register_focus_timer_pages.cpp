/*
 * Connects the focus setup, the running timer and the history to the page registry in two steps. A
 * route function turns a page request into typed inputs and asks the registry for the page of the
 * same route kind; a page builder turns those inputs into the widget. The input type a route hands
 * to pageOr must therefore match the one its builder is registered with. The three builders take
 * the FocusBloc from the context carried in those inputs, and take the repositories and the clock
 * from the container when a page is built.
 */
#include "features/focus_timer/ui/register_focus_timer_pages.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/quick_add_entries.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"
#include "features/focus_timer/presentation/bloc/focus_bloc.h"
#include "features/focus_timer/presentation/focus_follow_ups.h"
#include "features/focus_timer/ui/focus_timer_page_inputs.h"
#include "features/focus_timer/ui/pages/focus_history_page.h"
#include "features/focus_timer/ui/pages/focus_setup_page.h"
#include "features/focus_timer/ui/pages/fullscreen_timer_page.h"
#include "features/goals/presentation/goal_reference_cubit.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/presentation/models/all_tasks_holder.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void registerFocusTimerPages(ServiceLocator &container, PageRegistry &registry)
{
    // Quick add's "شروع تمرکز": the focus route.
    QuickAddEntries::of(container)->add({
        .group = QuickAddGroup::create,
        .id = u"focus"_s,
        .label = u"شروع تمرکز"_s,
        .subtitle = u"یک جلسه تمرکز را همین حالا آغاز کن"_s,
        .icon = u"center_focus_strong_rounded"_s,
        .run = [](const QuickAddContext &context) { context.push(RouteConstants::focus.toString()); },
        .order = 40,
    });
    // The functions registered below run on later requests, after this call has returned. They
    // keep plain pointers, so the container and the registry must outlive the registrations.
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    // Asks the registry for its page at request time, so the routes can be registered here before
    // the page builders further down.
    registry.registerRoute(AppRouteKind::focusTimer, [r, c](const PageRequest &request) {
        // Resolved for each request rather than once at registration; the callback then shares
        // ownership, so the follow-ups stay alive as long as the page keeps the callback.
        std::shared_ptr<FocusFollowUps> followUps = FocusFollowUps::of(*c);
        FocusTimerPageInputs inputs{request.context, [followUps](QWidget *timerPage, FocusSession session) {
                                        // The session arrives by value and is moved on. The task
                                        // of run() is returned, not started and dropped, so the
                                        // page can await the follow-up.
                                        return followUps->run(timerPage, std::move(session));
                                    }};
        return r->pageOr(AppRouteKind::focusTimer, inputs, request.path);
    });
    registry.registerRoute(AppRouteKind::focusHistory, [r](const PageRequest &request) {
        // Taken from the same context the page builder uses, so the callback below sends
        // FocusStarted to the machine the history page shows. The captured shared pointer keeps
        // that machine alive for the callback.
        std::shared_ptr<FocusBloc> focusBloc = scopedMachine<FocusBloc>(request.context);
        const SimplePageInputs inputs{request.context, request.path, {}};
        return request.bridged(r->pageOr(AppRouteKind::focusHistory, inputs, request.path),
                               [focusBloc] { sendToMachine(focusBloc, FocusStarted{}); });
    });
    registry.registerRoute(AppRouteKind::focus, [r](const PageRequest &request) {
        FocusSetupArguments arguments;
        // The argument comes in two forms: a FocusSetupArguments is copied whole, anything else is
        // read as the text of a task id. In the second case the other fields keep their defaults.
        if (const auto *given = routeArgument<FocusSetupArguments>(request.arguments))
            arguments = *given;
        else
            arguments.taskId = textArgument(request.arguments);
        const RouteMoves moves{request.context.navigation};
        // The start move replaces the setup with the timer route instead of pushing on top of it.
        FocusSetupPageInputs inputs{request.context, arguments, moves.replaces(RouteConstants::focusTimer.toString())};
        QWidget *page = r->pageOr(AppRouteKind::focus, inputs, request.path);
        // A request to start at once returns the bare page, so no guide is wrapped around a
        // session that is about to begin.
        if (arguments.startImmediately)
            return page;
        return r->wrapInGuide(page, FeatureGuideRequest{u"focus"_s, request.context.userKey, true});
    });

    // "/focus": the setup on the scope's FocusBloc, its task list over every task of the store.
    registry.registerPage<FocusSetupPageInputs>(
        AppRouteKind::focus, [c](const FocusSetupPageInputs &inputs) -> QWidget * {
            // The task repository may be unregistered; the holder is then null and the setup page
            // is still built, without a task list.
            std::shared_ptr<TaskRepository> tasks = registeredOrNull<TaskRepository>(*c);
            auto holder = tasks ? std::make_shared<AllTasksHolder>(tasks) : nullptr;
            // Filled by position, so the order here has to follow the fields of
            // FocusSetupPage::Inputs.
            FocusSetupPage::Inputs page{inputs.arguments,
                                        inputs.onStart,
                                        {},
                                        inputs.context.guideScope,
                                        scopedMachine<GoalReferenceCubit>(inputs.context)};
            return new FocusSetupPage(std::move(page), scopedMachine<FocusBloc>(inputs.context), std::move(holder));
        });
    // "/focus/timer": the running session, the task question after its end and the follow-up.
    registry.registerPage<FocusTimerPageInputs>(
        AppRouteKind::focusTimer, [c](const FocusTimerPageInputs &inputs) -> QWidget * {
            // Either repository may be null when the container has none. The fields go by
            // position: focus, tasks, task bloc.
            FullscreenTimerPage::Services services{registeredOrNull<FocusRepository>(*c),
                                                   registeredOrNull<TaskRepository>(*c),
                                                   scopedMachine<TaskBloc>(inputs.context)};
            // Only the follow-up callback is filled in; onClose is passed empty from here.
            return new FullscreenTimerPage(FullscreenTimerPage::Inputs{inputs.onLinkedSourceFinished, {}},
                                           scopedMachine<FocusBloc>(inputs.context), std::move(services));
        });
    // "/focus/history": every session of the scope's FocusBloc.
    registry.registerPage<SimplePageInputs>(
        AppRouteKind::focusHistory, [c](const SimplePageInputs &inputs) -> QWidget * {
            // The clock is looked up when the page is built and is null when none is registered.
            return new FocusHistoryPage(scopedMachine<FocusBloc>(inputs.context), registeredOrNull<ClockService>(*c));
        });
}

} // namespace vevuvi
