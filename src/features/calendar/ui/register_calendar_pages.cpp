/*
 * Connects the calendar pages to the shell by registering a builder for the month page and routes
 * for the calendar, week and sync pages. The calendar route runs buildCalendarPage(), which fills
 * the page inputs and asks the registry for the page of that kind; the builder registered for it
 * then adds the machines in buildCalendarMonthPage(). The week and sync routes create their pages
 * directly. A dependency that is not found is passed on as null or as an empty function.
 */
#include "features/calendar/ui/register_calendar_pages.h"

#include "core/events/event_bus.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/calendar/calendar_feature.h"
#include "features/calendar/presentation/bloc/calendar_bloc.h"
#include "features/calendar/presentation/partner/calendar_partner_cubit.h"
#include "features/calendar/ui/calendar_page_inputs.h"
#include "features/calendar/ui/pages/calendar_month_page.h"
#include "features/calendar/ui/pages/calendar_sync_settings_page.h"
#include "features/calendar/ui/pages/calendar_week_page.h"
#include "features/education/domain/education_study_session.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/presentation/models/all_tasks_holder.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Sends to the machine while it lives and is open.
template <typename Machine, typename Event>
std::function<void(Event)> sender(const std::shared_ptr<Machine> &machine)
{
    // The weak pointer keeps a page's send function from prolonging the machine's life. lock()
    // then holds a strong reference for the length of add(), so the machine cannot be destroyed in
    // the middle of it.
    std::weak_ptr<Machine> weak = machine;
    return [weak](Event event) {
        if (const std::shared_ptr<Machine> m = weak.lock(); m && !m->isClosed())
            m->add(std::move(event));
    };
}

} // namespace

QWidget *buildCalendarPage(ServiceLocator &container, const PageRegistry &registry, const PageContext &context,
                           const QString &path)
{
    const RouteMoves moves{context.navigation};
    const std::shared_ptr<ClockService> clock = registeredOrNull<ClockService>(container);
    // One clock reading gives both ends, and the same pair goes to the page inputs and to the
    // routine machine, so the two agree on the range.
    const auto [start, end] = calendarRoutineRange(clock ? clock->now() : DateTime::now());
    CalendarPageInputs inputs;
    inputs.context = context;
    inputs.routineUserKey = orLocalUser(context.userKey);
    inputs.routineRangeStart = start;
    inputs.routineRangeEnd = end;
    inputs.openTask = moves.byId(&NavigationService::openTask);
    inputs.openHabit = moves.byId(&NavigationService::openHabit);
    inputs.openRoutines = moves.opens(RouteConstants::fitnessRoutines.toString());
    inputs.openFitnessHistory = moves.opens(RouteConstants::fitnessHistory.toString());
    inputs.openCalendarSync = moves.opens(RouteConstants::calendarSync.toString());
    inputs.routineCalendar = startedMachine(registeredOrNull<FitnessRoutineCalendarBloc>(container),
                                            FitnessRoutineCalendarStarted{inputs.routineUserKey, start, end});
    inputs.partner = makeCalendarPartnerCubit(container);
    // These two are tied to the life of the page. The machines that buildCalendarMonthPage() takes
    // from the scope are not listed, because other pages use them too.
    return closingWithPage(registry.pageOr(AppRouteKind::calendar, inputs, path),
                           {inputs.routineCalendar, inputs.partner});
}

QWidget *buildCalendarMonthPage(ServiceLocator &container, const CalendarPageInputs &inputs)
{
    CalendarMonthPageMachines machines;
    // The three scoped machines are independent, so a missing one just leaves its own fields
    // unset. Calendar and habits are handed over both as a source of state and as a sender; for
    // tasks there is a sender alone, since the task list comes from the repository through
    // AllTasksHolder.
    if (const std::shared_ptr<CalendarBloc> calendar = scopedMachine<CalendarBloc>(inputs.context)) {
        machines.calendar = calendar;
        machines.sendCalendar = sender<CalendarBloc, CalendarPresentationEvent>(calendar);
    }
    if (const std::shared_ptr<TaskBloc> tasks = scopedMachine<TaskBloc>(inputs.context))
        machines.sendTask = sender<TaskBloc, TaskEvent>(tasks);
    if (const std::shared_ptr<HabitBloc> habits = scopedMachine<HabitBloc>(inputs.context)) {
        machines.habits = habits;
        machines.sendHabit = sender<HabitBloc, HabitEvent>(habits);
    }
    machines.clock = registeredOrNull<ClockService>(container);
    if (const std::shared_ptr<TaskRepository> tasks = registeredOrNull<TaskRepository>(container))
        machines.tasks = std::make_shared<AllTasksHolder>(tasks);
    // With education disabled neither lookup is made, and both fields keep their defaults.
    if (inputs.educationEnabled) {
        machines.education = registeredOrNull<GetEducationSetup>(container);
        machines.bus = registeredOrNull<EventBus>(container);
    }
    // The inputs are const, so the app bar is switched off on a copy. Program mode overrides
    // whatever the caller asked for in showAppBar.
    CalendarPageInputs page = inputs;
    if (page.programScheduleMode)
        page.showAppBar = false;
    return new CalendarMonthPage(std::move(page), std::move(machines));
}

void registerCalendarPages(ServiceLocator &container, PageRegistry &registry)
{
    // The lambdas below store these addresses and run long after this function returns, so the
    // container and the registry must outlive the registered routes.
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    // buildCalendarPage() reaches this builder through pageOr() with the same route kind and a
    // CalendarPageInputs value, so the kind and the type must be changed in both places together.
    registry.registerPage<CalendarPageInputs>(
        AppRouteKind::calendar, [c](const CalendarPageInputs &inputs) { return buildCalendarMonthPage(*c, inputs); });
    registry.registerRoute(AppRouteKind::calendar, [c, r](const PageRequest &request) {
        return r->wrapInGuide(buildCalendarPage(*c, *r, request.context, request.path),
                              FeatureGuideRequest{u"calendar"_s, request.context.userKey, true});
    });
    registry.registerRoute(AppRouteKind::calendarWeek, [c](const PageRequest &request) -> QWidget * {
        const std::shared_ptr<CalendarBloc> calendar = scopedMachine<CalendarBloc>(request.context);
        // A null machine goes together with an empty send function, and the page accepts both. The
        // empty function is spelled out because a conditional expression cannot take a bare {} as
        // an operand.
        return new CalendarWeekPage(calendar,
                                    calendar ? sender<CalendarBloc, CalendarPresentationEvent>(calendar)
                                             : std::function<void(CalendarPresentationEvent)>{},
                                    registeredOrNull<ClockService>(*c));
    });
    // Nothing is captured here: the sync page needs just the calendar machine, which comes from
    // the request's own context.
    registry.registerRoute(AppRouteKind::calendarSync, [](const PageRequest &request) -> QWidget * {
        const std::shared_ptr<CalendarBloc> calendar = scopedMachine<CalendarBloc>(request.context);
        return new CalendarSyncSettingsPage(calendar, calendar
                                                          ? sender<CalendarBloc, CalendarPresentationEvent>(calendar)
                                                          : std::function<void(CalendarPresentationEvent)>{});
    });
}

} // namespace vevuvi
