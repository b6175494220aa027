/*
 * Hooks the Today page into the app twice, as a route and as a destination of the main shell, and
 * puts its own entries into Today's section list. Both hosts reach the page through one builder in
 * the registry, which gathers the services it needs. Both start from the same shared inputs and
 * then add their own moves, the shell's callbacks or plain route pushes. When the greeted name or
 * the feature switches change, fresh inputs are computed and handed to the page that is already
 * held. The registered callbacks keep plain pointers to the container and the registry and read
 * names and switches each time they run.
 */
#include "features/dashboard/ui/register_dashboard_pages.h"

#include "core/build_constants/build_constants.h"
#include "core/design_system/guide/app_context_help.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/window_lifecycle.h"
#include "core/shell_contracts/app_routes.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/router_pages.h"
#include "core/shell_contracts/session_display_name.h"
#include "core/shell_contracts/shell_destinations.h"
#include "core/shell_contracts/today_sections.h"
#include "features/app_updates/domain/app_update_controller.h"
#include "features/dashboard/ui/dashboard_page.h"
#include "features/dashboard/ui/dashboard_page_inputs.h"
#include "features/dashboard/ui/today_summaries.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/focus_timer/presentation/focus_follow_ups.h"
#include "features/nutrition/presentation/bloc/nutrition_bloc.h"
#include "features/settings/presentation/settings_bloc.h"
#include "features/stories/domain/story_repository.h"
#include "features/stories/ui/story_viewer_page.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/presentation/models/all_tasks_holder.h"
#include "features/water/presentation/water_bloc_port.h"
#include "features/weight/presentation/weight_bloc_port.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Opens "/focus" set up for reading the book; nothing when the book is gone.
QCoro::Task<void> readBookWithFocus(std::shared_ptr<FocusFollowUps> sources,
                                    std::shared_ptr<NavigationService> navigation, QString bookId)
{
    // The parameters are taken by value, so the coroutine's frame keeps the sources and the
    // navigation alive while it is suspended here, even if the page that asked has closed.
    QCoro::Task<std::optional<FocusSetupArguments>> setup = sources->setupFor(u"book"_s, std::move(bookId));
    const std::optional<FocusSetupArguments> arguments = co_await std::move(setup);
    if (!arguments)
        co_return;
    // The setup travels as the route's argument, and whatever the route returns is dropped.
    QCoro::Task<std::any> opened = navigation->pushNamed(RouteConstants::focus.toString(), *arguments);
    co_await std::move(opened);
}

// The name Today greets: the person's one display name, the settings record's first.
QString todayDisplayName(const PageContext &context, const QString &settingsName)
{
    // The session may carry no identity reader; an empty identity then goes into the choice of the
    // name, next to the settings record's name.
    const SessionIdentity identity = context.session.identity ? context.session.identity() : SessionIdentity{};
    return sessionDisplayName(settingsName, identity);
}

// The shell's variant: it takes the settings name from the scope's machine, and falls back on the
// name the shell passed only when the shared rule yields an empty one.
QString todayDisplayName(const ShellDestinationInputs &shell)
{
    // Without a settings machine an empty settings name is passed on, so the session's identity
    // still gets its turn before the shell's fallback.
    const std::shared_ptr<SettingsBloc> settings = scopedMachine<SettingsBloc>(shell.context);
    const QString name = todayDisplayName(shell.context, settings ? settings->state().settings.displayName : QString());
    return name.isEmpty() ? shell.displayName : name;
}

// The features whose Today sections show, by the given switch reading.
QStringList shownInToday(ServiceLocator &container, const std::function<bool(const QString &)> &showsInToday)
{
    return TodaySections::of(container)->shownFeatures(showsInToday);
}

QStringList shownInToday(ServiceLocator &container, const ShellFeatureSwitches &features)
{
    // The predicate holds the switches by reference, so it must not be kept beyond this call; only
    // the resulting list of ids leaves it.
    return shownInToday(container, [&features](const QString &id) { return features.showInToday(id); });
}

// What both hosts give the today page alike: the greeted name, the features shown in today and
// the moves through the navigation service.
DashboardPageInputs todayInputs(ServiceLocator &container, const PageContext &context, QString displayName,
                                QStringList shown)
{
    // The user id and the awaiting open are left unset here, so the page turns to its context for
    // both.
    DashboardPageInputs inputs;
    inputs.context = context;
    inputs.displayName = std::move(displayName);
    inputs.gender = context.gender;
    inputs.shownInToday = std::move(shown);
    inputs.appBuildNumber = build_constants::buildNumber();
    std::shared_ptr<NavigationService> nav = context.navigation;
    // Without navigation the moves below stay empty functions, while the name, the features and
    // the build number are already filled in. Code that calls a move has to check it first.
    if (!nav)
        return inputs;
    const RouteMoves moves{nav};
    inputs.openTask = moves.byId(&NavigationService::openTask);
    inputs.openHabit = moves.byId(&NavigationService::openHabit);
    inputs.openTrip = moves.byId(&NavigationService::openTrip);
    inputs.openBook = moves.byPath(&AppRoutes::bookDetails);
    // The callback returns nothing while the push is a coroutine task, so the task is handed to
    // spawnReported. The captured pointer keeps the navigation service alive as long as the inputs
    // are.
    inputs.focusOnTask = [nav](const QString &taskId) {
        spawnReported(nav->pushNamed(RouteConstants::focus.toString(), taskId));
    };
    inputs.open = moves.openPath();
    inputs.startFocus = moves.opensWith(RouteConstants::focus.toString());
    // The follow-up sources are looked up once, when the inputs are made, and then shared by each
    // press.
    inputs.readBookWithFocus = [sources = FocusFollowUps::of(container), nav](const QString &bookId) {
        spawnReported(readBookWithFocus(sources, nav, bookId));
    };
    return inputs;
}

// The today page's inputs as the main shell's destination: the shell's own program tabs,
// account settings and help.
DashboardPageInputs destinationInputs(ServiceLocator &container, const ShellDestinationInputs &shell)
{
    DashboardPageInputs inputs =
        todayInputs(container, shell.context, todayDisplayName(shell), shownInToday(container, shell.features));
    // These three are copied as the shell holds them, so one the shell left empty is empty for the
    // page too.
    inputs.openProgramTab = shell.openProgramTab;
    inputs.openAccountSettings = shell.openAccountSettings;
    inputs.openContextHelp = shell.openContextHelp;
    return inputs;
}

// The route's stand-ins for the shell's moves: the schedule, the tasks and the habits by their
// routes, the settings route, and today's help over the page.
void addRouteShellMoves(DashboardPageInputs &inputs, const std::shared_ptr<QPointer<QWidget>> &page)
{
    // The program tabs and the account settings need navigation and stay empty without it; the
    // help below is set in either case.
    if (const std::shared_ptr<NavigationService> nav = inputs.context.navigation) {
        inputs.openProgramTab = [nav](int tab) {
            // Tab 1 gives the tasks and tab 2 the habits. Any other number, 0 included, gives the
            // calendar, so a tab added to the hub needs its own case here.
            const QStringView path = tab == 1   ? RouteConstants::tasks
                                     : tab == 2 ? RouteConstants::habits
                                                : RouteConstants::calendar;
            spawnReported(nav->pushNamed(path.toString()));
        };
        inputs.openAccountSettings = RouteMoves{nav}.opens(RouteConstants::settings.toString());
    }
    // The box is shared and is still empty when the first inputs are made, because the view does
    // not exist yet. It is therefore read at the press; the QPointer inside turns null once the
    // view is destroyed, and the press then does nothing.
    inputs.openContextHelp = [page] {
        if (*page)
            spawnReported(showAppContextHelp(page->data(), u"topic.today"_s));
    };
}

} // namespace

void addDashboardTodaySections(TodaySections &sections)
{
    // Water and weight start only when they never started.
    sections.add({.featureId = u"water"_s,
                  .order = 10,
                  .id = u"today:water"_s,
                  .start = [](const TodayContext &today) -> std::shared_ptr<void> {
                      // The status check keeps a machine that is already running, perhaps started
                      // by another page of the scope, from being sent its start event again.
                      auto water = scopedMachine<WaterBlocPort>(today.page);
                      if (water && water->state().status == WaterStatus::initial)
                          sendToMachine(water, WaterStarted{});
                      // Null because this start makes nothing for the page to hold: the machine
                      // belongs to the scope and outlives the section being turned off.
                      return nullptr;
                  },
                  .build = [](const TodayContext &today) -> QWidget * {
                      return new DashboardWaterSummary(scopedMachine<WaterBlocPort>(today.page),
                                                       today.opens(u"/life/water"_s));
                  }});
    sections.add({.featureId = u"weight"_s,
                  .order = 20,
                  .id = u"today:weight"_s,
                  .start = [](const TodayContext &today) -> std::shared_ptr<void> {
                      auto weight = scopedMachine<WeightBlocPort>(today.page);
                      // Same guard as for water: the event goes out only from the initial status,
                      // and a scope without the machine is passed over.
                      if (weight && weight->state().status == WeightStatus::initial)
                          sendToMachine(weight, WeightStarted{});
                      return nullptr;
                  },
                  .build = [](const TodayContext &today) -> QWidget * {
                      return new DashboardWeightSummary(scopedMachine<WeightBlocPort>(today.page),
                                                        today.opens(u"/life/weight"_s));
                  }});
    sections.add({.featureId = u"nutrition"_s,
                  .order = 40,
                  .id = u"today:nutrition"_s,
                  .start = [](const TodayContext &today) -> std::shared_ptr<void> {
                      // Sent with no status check, so the event goes out again whenever the
                      // section's start runs again, for instance after its feature was switched
                      // off and on.
                      sendToMachine(scopedMachine<NutritionBloc>(today.page), NutritionStarted{});
                      return nullptr;
                  },
                  .build = [](const TodayContext &today) -> QWidget * {
                      return new DashboardNutritionSummary(scopedMachine<NutritionBloc>(today.page),
                                                           today.opens(u"/nutrition"_s));
                  }});
    // No card: the schedule shows the study sessions while education shows in today.
    sections.add({.featureId = u"education"_s, .order = 0, .id = u"today:education"_s});
}

void registerDashboardPages(ServiceLocator &container, PageRegistry &registry)
{
    addDashboardTodaySections(*TodaySections::of(container));
    // The callbacks below are kept by the registry and run much later, so they hold pointers; the
    // container and the registry must both outlive them.
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    registry.registerPage<DashboardPageInputs>(AppRouteKind::dashboard, [c](const DashboardPageInputs &inputs) {
        DashboardPage::Services services;
        services.clock = registeredOrNull<ClockService>(*c);
        services.lifecycle = registeredOrNull<WindowLifecycle>(*c);
        services.storyRepository = registeredOrNull<StoryRepository>(*c);
        // The viewer is offered only together with a story repository. Its links are read when the
        // page is built and travel inside the callback, so the page need not know about them.
        if (services.storyRepository) {
            services.openStoryViewer = [links = storyViewerLinks(*c)](QWidget *context, VevuviStoryFeed feed,
                                                                      std::shared_ptr<StoryRepository> repository,
                                                                      QString platform, int buildNumber,
                                                                      int startIndex) {
                return openStoryViewer(context, std::move(feed), std::move(repository), std::move(platform),
                                       buildNumber, startIndex, links);
            };
        }
        services.appUpdates = registeredOrNull<AppUpdateController>(*c);
        // A holder is made anew for each page built, so two Today pages do not share one. Without
        // a task repository it stays null, a case the action section accepts.
        if (std::shared_ptr<TaskRepository> tasks = registeredOrNull<TaskRepository>(*c))
            services.tasks = std::make_shared<AllTasksHolder>(tasks, AllTasksHolder::Start::onStart);
        services.container = c;
        services.sections = TodaySections::of(*c);
        return new DashboardPage(inputs, std::move(services));
    });
    registry.registerRoute(AppRouteKind::dashboard, [c, r](const PageRequest &request) -> QWidget * {
        const PageContext context = request.context;
        std::shared_ptr<SettingsBloc> settingsBloc = scopedMachine<SettingsBloc>(context);
        std::shared_ptr<FeatureManagerBloc> features = scopedMachine<FeatureManagerBloc>(context);
        // Made before the view and captured by the lambdas below; as each copy of them points to
        // the same box, filling it once at the end reaches them all.
        auto page = std::make_shared<QPointer<QWidget>>();
        // Computes the inputs from what the machines say at the moment of the call. The first
        // build and each later update share it, so the two cannot drift apart.
        auto inputsNow = [c, context, settingsBloc, features, page] {
            // Without a feature machine a default state answers for the switches. The predicate
            // below refers to this local by reference, which holds because it is used within the
            // same statement.
            const FeatureManagerState featureState = features ? features->state() : FeatureManagerState{};
            DashboardPageInputs inputs = todayInputs(
                *c, context,
                todayDisplayName(context, settingsBloc ? settingsBloc->state().settings.displayName : QString()),
                shownInToday(*c, [&featureState](const QString &id) { return featureState.showInToday(id); }));
            addRouteShellMoves(inputs, page);
            return inputs;
        };
        auto buildPage = [r, inputsNow] {
            return r->pageOr(AppRouteKind::dashboard, inputsNow(), RouteConstants::dashboard.toString());
        };
        // The page is built once; a change of the settings or feature switches hands it new inputs.
        auto update = [inputsNow](QWidget *held) {
            // The held widget may be something other than the Today page; false reports that it
            // did not take the inputs.
            auto *page = qobject_cast<DashboardPage *>(held);
            if (!page)
                return false;
            page->setInputs(inputsNow());
            return true;
        };
        // Only the machines found in the scope are watched, so no null pointer enters the list.
        std::vector<std::shared_ptr<StateMachineBase>> machines;
        if (settingsBloc)
            machines.push_back(settingsBloc);
        if (features)
            machines.push_back(features);
        // The view goes into the box, not the page inside it, so the help opens over the widget
        // the route returned even if its content is replaced.
        auto *view = new RebuildingView(std::move(machines), std::move(buildPage), std::move(update));
        *page = view;
        return view;
    });
    registerDashboardDestination(container, registry);
}

void registerDashboardDestination(ServiceLocator &container, PageRegistry &registry)
{
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    ShellDestinations::of(container)->add(ShellDestination{
        .id = u"dashboard"_s,
        .build =
            [c, r](const ShellDestinationInputs &shell) {
                return r->pageOr(AppRouteKind::dashboard, destinationInputs(*c, shell),
                                 RouteConstants::dashboard.toString());
            },
        // The greeted name and the features shown in today.
        .signature =
            [c](const ShellDestinationInputs &shell) {
                // Joins what the page must follow into one text: the name "A" with water and
                // weight shown gives "A|water,weight". The shell's callbacks are not part of it,
                // so a change in those alone leaves it the same.
                return todayDisplayName(shell) + u'|' + shownInToday(*c, shell.features).join(u',');
            },
        // The page stays and takes its new inputs.
        .update =
            [c](QWidget *held, const ShellDestinationInputs &shell) {
                // As for the route, false means the held widget is not a Today page and was left
                // untouched.
                auto *page = qobject_cast<DashboardPage *>(held);
                if (!page)
                    return false;
                page->setInputs(destinationInputs(*c, shell));
                return true;
            },
        .guideId = u"today_daily"_s,
    });
}

} // namespace vevuvi
