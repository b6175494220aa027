/*
 * Turns a fitness route into a widget in two steps. A route handler picks the state machines the
 * path needs, starts them for the user and packs them into FitnessPageInputs; a page builder
 * registered for the same AppRouteKind then makes the widget from those inputs. fitnessPage joins
 * the two by asking the registry for the page, and ties the machines and their reload to the
 * result. Handlers and builders run after registration is over and hold plain pointers to the
 * container or registry, so both objects must outlive them.
 */
#include "features/fitness/ui/register_fitness_pages.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/today_sections.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/ui/fitness_page_inputs.h"
#include "features/fitness/ui/pages/fitness_activity_page.h"
#include "features/fitness/ui/pages/fitness_analytics_page.h"
#include "features/fitness/ui/pages/fitness_history_page.h"
#include "features/fitness/ui/routines/register_routine_pages.h"
#include "features/fitness/ui/steps/register_fitness_steps_page.h"
#include "features/fitness/ui/today_fitness_section.h"
#include "features/fitness/ui/walking/register_walking_pages.h"
#include "features/fitness/ui/workout/register_fitness_workout_page.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Serves the seven fitness kinds with one body. The switch fills just the machine fields that the
// kind's page shows and leaves the others unset, which is why the builders below test their own
// machine before they build.
QWidget *fitnessPage(ServiceLocator &container, const PageRegistry &registry, const PageRequest &request)
{
    const AppRouteKind kind = request.match.kind;
    PageContext local = request.context;
    // The request is const, so the key is replaced in a copy of the context. The page then sees
    // the same user key that its machines are started with.
    local.userKey = orLocalUser(request.context.userKey);
    const QString user = local.userKey;
    const RouteMoves moves{request.context.navigation};
    FitnessPageInputs inputs{local, moves.openPath(), moves.replacePath()};
    // Stays empty for a kind that has no reload; the return statement at the end tests for that.
    std::function<void()> refresh;
    switch (kind) {
    case AppRouteKind::fitness: {
        inputs.activity =
            startedMachine(registeredOrNull<FitnessActivityBloc>(container), FitnessActivityStarted{user});
        inputs.steps = startedMachine(registeredOrNull<FitnessStepsBloc>(container), FitnessStepsStarted{user});
        // Captures the machines and the user by value, because inputs is a local that is gone by
        // the time the reload runs.
        refresh = [activity = inputs.activity, steps = inputs.steps, user] {
            sendToMachine(activity, FitnessActivityStarted{user});
            sendToMachine(steps, FitnessStepsRefreshRequested{});
        };
        break;
    }
    // The workout sets no refresh, so its page is returned without the reload bridge.
    case AppRouteKind::fitnessWorkout:
        inputs.workout = startedMachine(registeredOrNull<FitnessWorkoutBloc>(container), FitnessWorkoutStarted{user});
        break;
    case AppRouteKind::fitnessRoutines:
        inputs.routines = startedMachine(registeredOrNull<FitnessRoutineBloc>(container), FitnessRoutineStarted{user});
        refresh = [routines = inputs.routines, user] { sendToMachine(routines, FitnessRoutineStarted{user}); };
        break;
    case AppRouteKind::fitnessSteps:
        inputs.steps = startedMachine(registeredOrNull<FitnessStepsBloc>(container), FitnessStepsStarted{user});
        refresh = [steps = inputs.steps] { sendToMachine(steps, FitnessStepsRefreshRequested{}); };
        break;
    case AppRouteKind::fitnessHistory:
        inputs.history = startedMachine(registeredOrNull<FitnessHistoryBloc>(container), FitnessHistoryStarted{user});
        refresh = [history = inputs.history] { sendToMachine(history, FitnessHistoryRefreshed{}); };
        break;
    case AppRouteKind::fitnessAnalytics:
        inputs.analytics =
            startedMachine(registeredOrNull<FitnessAnalyticsBloc>(container), FitnessAnalyticsStarted{user});
        refresh = [analytics = inputs.analytics] { sendToMachine(analytics, FitnessAnalyticsRefreshed{}); };
        break;
    // Of the kinds registered below, only fitnessSettings lands here. A kind added to that list
    // without a case of its own would start the settings machine instead of the one its builder
    // looks for.
    default:
        inputs.settings =
            startedMachine(registeredOrNull<FitnessSettingsBloc>(container), FitnessSettingsStarted{user});
        refresh = [settings = inputs.settings, user] { sendToMachine(settings, FitnessSettingsStarted{user}); };
        break;
    }
    // Names each machine field although a kind fills at most two, which saves a second switch. A
    // machine field added to the inputs has to be added here as well, or it is left out of the
    // closing.
    QWidget *page = closingWithPage(registry.pageOr(kind, inputs, request.path),
                                    {inputs.activity, inputs.steps, inputs.workout, inputs.routines, inputs.history,
                                     inputs.analytics, inputs.settings});
    // An empty std::function tests as false. The bridge gets user, the key after the local
    // substitution, so it matches the one the machines were started with.
    return refresh ? request.bridged(user, page, std::move(refresh)) : page;
}

// Makes a navigation callback for a fixed path. The move is copied out of inputs now, so the
// callback does not depend on inputs later; if no move is set, calling it does nothing. With
// replace set to true it takes replaceWith, and with the argument left out it takes open.
std::function<void()> opening(const FitnessPageInputs &inputs, const QString &path, bool replace = false)
{
    const auto move = replace ? inputs.replaceWith : inputs.open;
    return [move, path] {
        if (move)
            move(path);
    };
}

void registerFitnessScreens(ServiceLocator &container, PageRegistry &registry)
{
    ServiceLocator *c = &container;
    registry.registerPage<FitnessPageInputs>(AppRouteKind::fitness, [c](const FitnessPageInputs &inputs) -> QWidget * {
        // Only the activity machine is required. The steps machine, the clock and the repository
        // are handed to the page as they come, possibly null.
        if (!inputs.activity)
            return nullptr;
        FitnessActivityPage::Callbacks callbacks;
        callbacks.onOpenWorkout = opening(inputs, u"/life/fitness/workout"_s);
        callbacks.onOpenRoutines = opening(inputs, u"/life/fitness/routines"_s);
        callbacks.onOpenSteps = opening(inputs, u"/life/fitness/steps"_s);
        callbacks.onOpenHistory = opening(inputs, u"/life/fitness/history"_s);
        callbacks.onOpenAnalytics = opening(inputs, u"/life/fitness/analytics"_s);
        callbacks.onOpenFitnessSettings = opening(inputs, u"/life/fitness/settings"_s);
        callbacks.guideScope = inputs.context.guideScope;
        callbacks.workouts = registeredOrNull<FitnessRepository>(*c);
        return new FitnessActivityPage(inputs.activity, inputs.steps, registeredOrNull<ClockService>(*c),
                                       std::move(callbacks));
    });
    registry.registerPage<FitnessPageInputs>(AppRouteKind::fitnessHistory,
                                             [](const FitnessPageInputs &inputs) -> QWidget * {
                                                 if (!inputs.history)
                                                     return nullptr;
                                                 FitnessHistoryPage::Callbacks callbacks;
                                                 // The last argument makes this tap replace the
                                                 // history page, while the two taps below open their
                                                 // path.
                                                 callbacks.onActivityTap = opening(inputs, u"/life/fitness"_s, true);
                                                 callbacks.onWorkoutTap = opening(inputs, u"/life/fitness/workout"_s);
                                                 callbacks.onCalendarTap = opening(inputs, u"/calendar"_s);
                                                 return new FitnessHistoryPage(inputs.history, std::move(callbacks));
                                             });
    registry.registerPage<FitnessPageInputs>(AppRouteKind::fitnessAnalytics,
                                             [](const FitnessPageInputs &inputs) -> QWidget * {
                                                 if (!inputs.analytics)
                                                     return nullptr;
                                                 return new FitnessAnalyticsPage(inputs.analytics);
                                             });
    registerFitnessRoutineAndSettingsScreens(container, registry);
}

} // namespace

void registerFitnessPages(ServiceLocator &container, PageRegistry &registry)
{
    // The result is dereferenced on the spot, so TodaySections::of must yield an object for this
    // container when registration runs.
    addFitnessTodaySection(*TodaySections::of(container));
    registerFitnessScreens(container, registry);
    registerWalkingPages(container, registry);
    registerFitnessWorkoutPage(container, registry);
    registerFitnessStepsPage(container, registry);
    ServiceLocator *c = &container;
    // The handlers look the page up when a request arrives, not now. Page builders and routes can
    // therefore be registered in either order, as long as both are in place before the first
    // request.
    const PageRegistry *r = &registry;
    // The home page is the one fitness route wrapped in the guide here. The guide request carries
    // the session's own user key, since fitnessPage puts the local user only into its own copy of
    // the context.
    registry.registerRoute(AppRouteKind::fitness, [c, r](const PageRequest &request) {
        return r->wrapInGuide(fitnessPage(*c, *r, request),
                              FeatureGuideRequest{u"fitness"_s, request.context.userKey, true});
    });
    // The handler does not capture kind: fitnessPage reads it from request.match, so the same
    // lambda body serves the six kinds.
    for (const AppRouteKind kind :
         {AppRouteKind::fitnessWorkout, AppRouteKind::fitnessRoutines, AppRouteKind::fitnessSteps,
          AppRouteKind::fitnessHistory, AppRouteKind::fitnessAnalytics, AppRouteKind::fitnessSettings}) {
        registry.registerRoute(kind, [c, r](const PageRequest &request) { return fitnessPage(*c, *r, request); });
    }
}

} // namespace vevuvi
