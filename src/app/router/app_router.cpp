#include "app/router/app_router.h"

#include "app/lifecycle/account_sync_bridges.h"
#include "app/pages/cycle_privacy_gate.h"
#include "app/pages/failure_page.h"
#include "app/pages/locked_page.h"
#include "app/pages/startup_page.h"
#include "app/router/account_avatar_session.h"
#include "app/router/entity_by_id_pages.h"
#include "app/router/event_bus_lookup.h"
#include "app/router/linked_focus_follow_up.h"
#include "app/router/main_navigation_shell.h"
#include "app/router/note_editor_arguments.h"
#include "app/router/route_guards.h"
#include "app/router/shell_quick_add.h"
#include "app/state/app_bloc.h"
#include "core/database/app_database.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/security/biometric_lock_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/app_routes.h"
#include "core/shell_contracts/goal_linked_editor_arguments.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/route_argument.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/router_pages.h"
#include "core/sync/sync_manager.h"
#include "di/service_locator.h"
#include "features/account/presentation/account_avatar_cubit_port.h"
#include "features/books/domain/book_repository.h"
#include "features/books/domain/book_today_sources.h"
#include "features/budget/domain/budget_repository.h"
#include "features/budget/domain/get_budget_overview.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/education/domain/education_study_session.h"
#include "features/feature_manager/domain/feature_registry.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/step_counter_port.h"
#include "features/focus_timer/presentation/focus_bloc_port.h"
#include "features/notes/presentation/note_bloc_port.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"
#include "features/settings/presentation/settings_bloc.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/presentation/bloc/task_state.h"
#include "features/travel/domain/travel_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

const QString localUser = u"local-user"_s;

QString orLocalUser(const QString &key)
{
    return key.isEmpty() ? localUser : key;
}

template <typename T>
std::shared_ptr<T> fromScope(const PageContext &context)
{
    return context.scope ? context.scope->get<T>() : nullptr;
}

// Callbacks that move through the navigation service without waiting for the route to close.
struct Moves {
    std::shared_ptr<NavigationService> navigation;

    OpenAction opens(QString path, std::any argument = {}) const
    {
        auto nav = navigation;
        return [nav, path, argument] { spawnReported(nav->pushNamed(path, argument)); };
    }
    OpenWithArgument opensWith(QString path) const
    {
        auto nav = navigation;
        return [nav, path](std::any argument) { spawnReported(nav->pushNamed(path, std::move(argument))); };
    }
    std::function<void(const QString &)> openPath() const
    {
        auto nav = navigation;
        return [nav](const QString &path) { spawnReported(nav->pushNamed(path)); };
    }
    std::function<void(const QString &)> replacePath() const
    {
        auto nav = navigation;
        return [nav](const QString &path) { spawnReported(nav->replaceNamed(path)); };
    }
    OpenAction replaces(QString path) const
    {
        auto nav = navigation;
        return [nav, path] { spawnReported(nav->replaceNamed(path)); };
    }
    OpenAction pops() const
    {
        auto nav = navigation;
        return [nav] { nav->pop(); };
    }
    template <typename Op>
    OpenById byId(Op op) const
    {
        auto nav = navigation;
        return [nav, op](const QString &id) { spawnReported(((*nav).*op)(id)); };
    }
    OpenById byPath(QString (*pathOf)(const QString &)) const
    {
        auto nav = navigation;
        return [nav, pathOf](const QString &id) { spawnReported(nav->pushNamed(pathOf(id))); };
    }
};

std::optional<QString> textArgument(const std::any &arguments)
{
    if (const QString *text = routeArgument<QString>(arguments))
        return *text;
    return std::nullopt;
}

std::optional<QString> genderOf(const PageContext &context)
{
    const User *user = sessionUserOf(context.state);
    return user ? user->gender : std::nullopt;
}

// Sends the event when the machine is there.
template <typename Port, typename E>
void send(const std::shared_ptr<Port> &machine, E event)
{
    if (machine && !machine->isClosed())
        machine->add(typename Port::Event(std::move(event)));
}

template <typename Port, typename E>
std::shared_ptr<Port> started(std::shared_ptr<Port> machine, E event)
{
    send(machine, std::move(event));
    return machine;
}

template <typename Port>
std::shared_ptr<Port> loaded(std::shared_ptr<Port> cubit, bool autoRefresh = false)
{
    if (cubit) {
        cubit->load();
        if (autoRefresh)
            cubit->startAutoRefresh();
    }
    return cubit;
}

// The page's machines are closed when the page goes.
QWidget *owning(QWidget *page, std::vector<std::shared_ptr<StateMachineBase>> machines)
{
    QObject::connect(page, &QObject::destroyed, [machines = std::move(machines)] {
        for (const auto &machine : machines) {
            if (machine && !machine->isClosed())
                machine->close();
        }
    });
    return page;
}

// The shell state a page was built for (the initial state without one).
const AppState &stateOf(const PageContext &context)
{
    static const AppState none;
    return context.state ? *context.state : none;
}

// The session's actions, served by the scope's app state machine at the time they are used.
ShellSessionActions sessionActionsOf(const std::shared_ptr<PageScope> &scope)
{
    if (!scope)
        return {};
    const std::weak_ptr<PageScope> weak = scope;
    const auto app = [weak]() -> std::shared_ptr<AppBloc> {
        const std::shared_ptr<PageScope> held = weak.lock();
        std::shared_ptr<AppBloc> bloc = held ? held->get<AppBloc>() : nullptr;
        return bloc && !bloc->isClosed() ? bloc : nullptr;
    };
    ShellSessionActions actions;
    actions.awaitsProfileCompletion = [app] {
        const std::shared_ptr<AppBloc> bloc = app();
        return bloc && bloc->state().status == AppStatus::profileCompletionRequired;
    };
    actions.refresh = [app] {
        if (const std::shared_ptr<AppBloc> bloc = app())
            bloc->add(AppRefreshRequested{});
    };
    actions.signOut = [app] {
        if (const std::shared_ptr<AppBloc> bloc = app())
            bloc->add(AppSignOutRequested{});
    };
    return actions;
}

bool featureEnabled(const FeatureManagerState &features, const QString &id)
{
    if (const auto feature = features.feature(id))
        return feature->enabled;
    const std::optional<AppFeature> registered = FeatureRegistry::byId(id);
    return registered && registered->enabled;
}

} // namespace

AppRouter::AppRouter(ServiceLocator &container, std::shared_ptr<RouteGuards> guards,
                     std::shared_ptr<NavigationService> navigation)
    : _container(&container), _guards(std::move(guards)), _navigation(std::move(navigation))
{
}

std::shared_ptr<PageRegistry> AppRouter::registry() const
{
    return PageRegistry::of(*_container);
}

QString AppRouter::userKeyOf(const AppState &state)
{
    return state.session ? state.session->user.id : localUser;
}

PageContext AppRouter::contextFor(const AppState &state, std::shared_ptr<PageScope> scope) const
{
    ShellSessionActions session = sessionActionsOf(scope);
    return PageContext{std::move(scope), _navigation, std::make_shared<const AppState>(state),
                       userKeyOf(state), nullptr,     std::move(session)};
}

std::pair<DateTime, DateTime> AppRouter::routineRange(const DateTime &localNow)
{
    return calendarRoutineRange(localNow);
}

WellnessFeatureAvailability AppRouter::wellnessAvailability(const FeatureManagerState &features,
                                                            const std::optional<QString> &gender)
{
    WellnessFeatureAvailability availability;
    availability.nutrition = featureEnabled(features, u"nutrition"_s);
    availability.water = featureEnabled(features, u"water"_s);
    availability.weight = featureEnabled(features, u"weight"_s);
    availability.sports = featureEnabled(features, u"sports"_s);
    availability.sleepMood = featureEnabled(features, u"sleep_mood"_s);
    const bool male = gender && gender->trimmed().toLower() == u"male"_s;
    availability.cycle = featureEnabled(features, u"cycle"_s) && !male;
    return availability;
}

NoteEditorPageInputs AppRouter::newNoteInputs(const PageContext &context, const std::any &arguments)
{
    NoteEditorPageInputs inputs{context, std::nullopt, std::nullopt, std::nullopt, {}};
    if (const auto *travel = routeArgument<TravelNoteEditorArguments>(arguments)) {
        inputs.initialTitle = u"یادداشت سفر"_s;
        inputs.tags = {u"travel"_s, u"travel:"_s + travel->tripId};
    } else if (const auto *book = routeArgument<BookNoteEditorArguments>(arguments)) {
        if (book->kind == BookNoteKind::quote) {
            inputs.initialTitle = u"نقل‌قول از "_s + book->bookTitle;
            inputs.initialBody = u"❝ "_s;
            inputs.tags = {u"book"_s, u"book:"_s + book->bookId, u"book-quote"_s};
        } else {
            inputs.initialTitle = u"یادداشت "_s + book->bookTitle;
            inputs.tags = {u"book"_s, u"book:"_s + book->bookId};
        }
    }
    return inputs;
}

std::optional<QString> AppRouter::settingsSectionPath(const QString &sectionId)
{
    static const std::pair<QString, QString> sections[] = {
        {u"profile"_s, u"/settings/profile"_s},
        {u"theme"_s, u"/settings/theme"_s},
        {u"notifications"_s, u"/settings/notifications"_s},
        {u"calendar"_s, u"/settings/calendar"_s},
        {u"energy"_s, u"/energy/setup"_s},
        {u"backup"_s, u"/settings/backup"_s},
        {u"privacy"_s, u"/settings/privacy"_s},
        {u"api"_s, u"/settings/api"_s},
        {u"features"_s, u"/settings/features"_s},
        {u"widgets"_s, u"/settings/widgets"_s},
        {u"support"_s, u"/support"_s},
        {u"help"_s, u"/settings/help"_s},
    };
    for (const auto &[id, path] : sections) {
        if (id == sectionId)
            return path;
    }
    return std::nullopt;
}

template <typename Inputs>
QWidget *AppRouter::build(AppRouteKind kind, const Inputs &inputs, const QString &path) const
{
    return placeholderOr(registry()->build(kind, std::any(inputs)), path);
}

template <typename Port>
std::shared_ptr<Port> AppRouter::provide() const
{
    return _container->isRegistered<Port>() ? _container->get<Port>() : nullptr;
}

QWidget *AppRouter::syncBridge(const PageContext &context, QWidget *page, std::function<void()> onRefresh) const
{
    std::shared_ptr<AccountSyncSource> source = provide<AccountSyncSource>();
    if (!source) {
        if (std::shared_ptr<SyncManager> manager = provide<SyncManager>())
            source = std::make_shared<SyncManagerAccountSource>(std::move(manager));
    }
    if (!source)
        return page;
    return new AccountFeatureSyncBridge(
        std::move(source), context.userKey, [onRefresh = std::move(onRefresh)](QWidget *) { onRefresh(); }, page);
}

QWidget *AppRouter::placeholderOr(QWidget *page, const QString &path) const
{
    return page ? page : new PlaceholderPage(path);
}

QWidget *AppRouter::startupPage(bool showTip) const
{
    std::shared_ptr<ClockService> clock = _container->isRegistered<ClockService>()
                                              ? _container->get<ClockService>()
                                              : std::shared_ptr<ClockService>(SystemClockService::shared());
    return new StartupPage(*clock, showTip);
}

QWidget *AppRouter::guided(QWidget *child, const QString &guideId, const QString &userKey, bool offer) const
{
    return registry()->wrapInGuide(child, FeatureGuideRequest{guideId, userKey, offer});
}

QWidget *AppRouter::wrapRemainingFeatureGuide(QWidget *page, AppRouteKind kind, const QString &userKey) const
{
    struct Remaining {
        AppRouteKind kind;
        const char16_t *guide;
        bool offer;
    };
    static constexpr Remaining remaining[] = {
        {AppRouteKind::wellness, u"wellness", true},    {AppRouteKind::waterTracker, u"water", true},
        {AppRouteKind::weightTracker, u"weight", true}, {AppRouteKind::fitness, u"fitness", true},
        {AppRouteKind::nutrition, u"nutrition", true},  {AppRouteKind::medications, u"medications", true},
        {AppRouteKind::cycle, u"cycle", false},         {AppRouteKind::alarms, u"alarms", true},
        {AppRouteKind::travel, u"travel", true},        {AppRouteKind::budget, u"budget", true},
        {AppRouteKind::education, u"education", false}, {AppRouteKind::books, u"books", true},
    };
    for (const Remaining &entry : remaining) {
        if (entry.kind == kind)
            return guided(page, QString::fromUtf16(entry.guide), userKey, entry.offer);
    }
    return page;
}

QWidget *AppRouter::withAccountAvatarSession(const PageContext &context, QWidget *child) const
{
    std::shared_ptr<AccountAvatarCubitPort> cubit = fromScope<AccountAvatarCubitPort>(context);
    if (!cubit && _container->isRegistered<AccountAvatarCubitPort>())
        cubit = _container->get<AccountAvatarCubitPort>();
    std::shared_ptr<Cubit<AppState>> appStates = fromScope<AppBloc>(context);
    return new AccountAvatarSession(stateOf(context), std::move(cubit), std::move(appStates), child);
}

QWidget *AppRouter::buildRoot(const AppState &state, std::shared_ptr<PageScope> scope) const
{
    const PageContext context = contextFor(state, std::move(scope));
    std::shared_ptr<AppBloc> appBloc = fromScope<AppBloc>(context);
    const std::optional<QString> message = state.failure && !state.failure->message().isEmpty()
                                               ? std::optional<QString>(state.failure->message())
                                               : std::nullopt;
    switch (state.status) {
    case AppStatus::initial:
    case AppStatus::loading:
        return startupPage(true);
    case AppStatus::unauthenticated:
        return loginEntry(context);
    case AppStatus::profileCompletionRequired: {
        const AccountPageInputs inputs = profileCompletionInputs(context);
        return owning(build(AppRouteKind::profileCompletion, inputs, RouteConstants::profileCompletion.toString()),
                      {inputs.account});
    }
    case AppStatus::onboardingRequired:
        return build(AppRouteKind::onboarding, SimplePageInputs{context, RouteConstants::onboarding.toString(), {}},
                     RouteConstants::onboarding.toString());
    case AppStatus::ready: {
        // A registered root stands in for the main shell (tests and tools use one).
        const std::shared_ptr<PageRegistry> pages = registry();
        QWidget *root = pages->hasReadyRoot()
                            ? pages->buildReadyRoot(std::any(ReadyRootInputs{context, genderOf(context)}))
                            : mainShell(context);
        return withAccountAvatarSession(context, placeholderOr(root, u"/"_s));
    }
    case AppStatus::locked:
    case AppStatus::unlocking: {
        return new LockedPage(state.status == AppStatus::unlocking, message, appBloc);
    }
    case AppStatus::failure:
        return new FailurePage(message.value_or(u"راه‌اندازی برنامه ناموفق بود."_s), {},
                               appBloc);
    }
    return startupPage(true);
}

std::unique_ptr<AppPageRoute> AppRouter::onGenerateRoute(const AppRouteSettings &settings, const AppState &state,
                                                         std::shared_ptr<PageScope> scope) const
{
    const QString resolved = _guards->resolve(state.status, settings.name);
    const AppRouteMatch match = AppRoutes::match(resolved);
    const PageContext context = contextFor(state, std::move(scope));
    const std::any arguments = settings.arguments;
    AppPageRouteOptions options;
    options.settings = AppRouteSettings{resolved, arguments};
    const AppRouter *router = this;
    return std::make_unique<AppPageRoute>(AppPageRoute::PlainBuilder([router, match, context, arguments, resolved] {
                                              QWidget *page = router->buildPage(match, context, arguments, resolved);
                                              return router->wrapRemainingFeatureGuide(page, match.kind,
                                                                                       context.userKey);
                                          }),
                                          std::move(options));
}

std::unique_ptr<AppPageRoute> AppRouter::onUnknownRoute(const AppRouteSettings &settings) const
{
    AppPageRouteOptions options;
    options.transitionKind = AppPageTransitionKind::neutral;
    options.settings = settings;
    return std::make_unique<AppPageRoute>(AppPageRoute::PlainBuilder([] { return new UnknownRoutePage(); }),
                                          std::move(options));
}

AppPageStack::Routes AppRouter::stackRoutes(std::function<AppState()> state,
                                            std::function<std::shared_ptr<PageScope>()> scope) const
{
    const AppRouter *router = this;
    auto scopeNow = [scope] { return scope ? scope() : std::shared_ptr<PageScope>(); };
    AppPageStack::Routes routes;
    routes.buildRoot = [router, state, scopeNow] { return router->buildRoot(state(), scopeNow()); };
    routes.generateRoute = [router, state, scopeNow](const QString &name, const std::any &arguments) {
        return router->onGenerateRoute(AppRouteSettings{name, arguments}, state(), scopeNow());
    };
    return routes;
}

QWidget *AppRouter::mainShell(const PageContext &context) const
{
    ServiceLocator *container = _container;
    const QString routineUser = orLocalUser(context.userKey);
    MainNavigationShellInputs inputs;
    inputs.context = context;
    inputs.gender = genderOf(context);
    inputs.registry = registry();
    inputs.timers = provide<TimerSource>();
    if (!inputs.timers)
        inputs.timers = std::make_shared<QtTimerSource>();
    if (_container->isRegistered<AppDatabase>())
        inputs.guideStore = &_container->get<AppDatabase>()->vorrel();
    const FeatureSheetPresenters presenters = FeatureSheetPresenters::of(*_container);
    inputs.helpCenter = presenters.helpCenter;
    inputs.books = provide<BookRepository>();
    std::shared_ptr<SettingsBloc> settingsBloc = fromScope<SettingsBloc>(context);
    const AppRouter *router = this;
    inputs.todayData = [router, settingsBloc](DashboardPageInputs &today) {
        if (settingsBloc && !settingsBloc->state().settings.displayName.trimmed().isEmpty())
            today.displayName = settingsBloc->state().settings.displayName;
        router->fillTodayDataSources(today);
    };
    inputs.routineCalendar = [container, routineUser] {
        const DateTime now =
            container->isRegistered<ClockService>() ? container->get<ClockService>()->now() : DateTime::now();
        const auto [start, end] = routineRange(now);
        std::shared_ptr<FitnessRoutineCalendarBlocPort> bloc = container->isRegistered<FitnessRoutineCalendarBlocPort>()
                                                                   ? container->get<FitnessRoutineCalendarBlocPort>()
                                                                   : nullptr;
        return started(std::move(bloc), FitnessRoutineCalendarStarted{routineUser, start, end});
    };
    inputs.calendarPartner = [container] {
        return container->isRegistered<CalendarPartnerCubitPort>() ? container->get<CalendarPartnerCubitPort>()
                                                                   : nullptr;
    };
    inputs.taskPartner = [container]() -> std::shared_ptr<TaskPartnerCubit> {
        if (!container->isRegistered<PartnerRepository>() || !container->isRegistered<PartnerSharedLifeRepository>()
            || !container->isRegistered<PartnerSharingRepository>()
            || !container->isRegistered<PartnerInvalidationSource>() || !container->isRegistered<TimerSource>())
            return nullptr;
        auto cubit = std::make_shared<TaskPartnerCubit>(
            container->get<PartnerRepository>(), container->get<PartnerSharedLifeRepository>(),
            container->get<PartnerSharingRepository>(), container->get<PartnerInvalidationSource>(),
            container->get<TimerSource>());
        spawnBestEffort(cubit->load());
        cubit->startAutoRefresh();
        return cubit;
    };
    inputs.habitPartner = [container] {
        return loaded(
            container->isRegistered<HabitPartnerCubitPort>() ? container->get<HabitPartnerCubitPort>() : nullptr, true);
    };
    std::shared_ptr<TimerSource> timers = inputs.timers;
    inputs.quickAdd = [container, presenters, timers](MainNavigationShell *shell) {
        ShellQuickAdd::Options options;
        options.shell = shell;
        options.context = shell->context();
        options.timers = timers;
        options.presenters = presenters;
        // A child of the shell: it goes with it.
        QPointer<ShellQuickAdd> quickAdd = new ShellQuickAdd(*container, std::move(options));
        ShellQuickAddActions actions;
        actions.openQuickAdd = [quickAdd](const FeatureManagerState &features) {
            if (quickAdd)
                spawnReported(quickAdd->open(features));
        };
        actions.openTaskCreate = [quickAdd] {
            if (quickAdd)
                quickAdd->openTaskCreate();
        };
        actions.openHabitCreate = [quickAdd] {
            if (quickAdd)
                quickAdd->openHabitCreate();
        };
        return actions;
    };
    return new MainNavigationShell(std::move(inputs));
}

void AppRouter::fillTodayDataSources(DashboardPageInputs &inputs) const
{
    // A feature hidden from today gets none of its data there.
    if (inputs.showCycle)
        inputs.cycleRepository = provide<CycleRepository>();
    if (inputs.showSports) {
        inputs.fitnessRepository = provide<FitnessRepository>();
        inputs.stepCounter = provide<StepCounterPort>();
    }
    if (inputs.showTravel)
        inputs.travelRepository = provide<TravelRepository>();
    if (inputs.showBudget) {
        inputs.budgetRepository = provide<BudgetRepository>();
        inputs.budgetOverview = provide<GetBudgetOverview>();
    }
    if (inputs.showBooks) {
        inputs.bookRepository = provide<BookRepository>();
        inputs.bookReadingGoals = provide<BookReadingGoalRepository>();
        inputs.bookReadingActivity = provide<BookReadingActivityRepository>();
        inputs.bookTodaySummary = provide<BookTodaySummaryBuilder>();
    }
    if (inputs.showEducation) {
        inputs.educationSetup = provide<GetEducationSetup>();
        inputs.eventBus = registeredEventBus(*_container);
    }
    inputs.sharedLife = provide<PartnerSharedLifeRepository>();
}

QWidget *AppRouter::loginEntry(const PageContext &context) const
{
    return build(AppRouteKind::login, LoginEntryInputs{context, signInMachine()}, RouteConstants::login.toString());
}

std::shared_ptr<AuthBloc> AppRouter::signInMachine() const
{
    if (!_container->isRegistered<SignInMachineSource>())
        return nullptr;
    const std::shared_ptr<SignInMachineSource> source = _container->get<SignInMachineSource>();
    return source && source->get ? source->get() : nullptr;
}

AccountPageInputs AppRouter::profileCompletionInputs(const PageContext &context) const
{
    return AccountPageInputs{context, provide<AccountBlocPort>(), nullptr};
}

QWidget *AppRouter::dashboard(const PageContext &context) const
{
    std::shared_ptr<SettingsBloc> settingsBloc = fromScope<SettingsBloc>(context);
    std::shared_ptr<FeatureManagerBloc> features = fromScope<FeatureManagerBloc>(context);
    const Moves moves{_navigation};
    const AppRouter *router = this;
    auto buildPage = [router, context, settingsBloc, features, moves] {
        const FeatureManagerState featureState = features ? features->state() : FeatureManagerState{};
        DashboardPageInputs inputs;
        inputs.context = context;
        inputs.displayName = settingsBloc ? settingsBloc->state().settings.displayName : QString();
        inputs.gender = genderOf(context);
        inputs.showNutrition = featureState.showInToday(u"nutrition"_s);
        inputs.showWater = featureState.showInToday(u"water"_s);
        inputs.showWeight = featureState.showInToday(u"weight"_s);
        inputs.showCycle = featureState.showInToday(u"cycle"_s);
        inputs.showSports = featureState.showInToday(u"sports"_s);
        inputs.showTravel = featureState.showInToday(u"travel"_s);
        inputs.showBudget = featureState.showInToday(u"budget"_s);
        inputs.showBooks = featureState.showInToday(u"books"_s);
        inputs.showEducation = featureState.showInToday(u"education"_s);
        router->fillTodayDataSources(inputs);
        inputs.openTask = moves.byId(&NavigationService::openTask);
        inputs.openHabit = moves.byId(&NavigationService::openHabit);
        inputs.openTrip = moves.byId(&NavigationService::openTrip);
        inputs.openBook = moves.byPath(&AppRoutes::bookDetails);
        auto nav = moves.navigation;
        inputs.focusOnTask = [nav](const QString &taskId) {
            spawnReported(nav->pushNamed(RouteConstants::focus.toString(), taskId));
        };
        inputs.open = moves.openPath();
        return router->build(AppRouteKind::dashboard, inputs, RouteConstants::dashboard.toString());
    };
    std::vector<std::shared_ptr<StateMachineBase>> machines;
    if (settingsBloc)
        machines.push_back(settingsBloc);
    if (features)
        machines.push_back(features);
    return new RebuildingView(std::move(machines), std::move(buildPage));
}

QWidget *AppRouter::tasks(const PageContext &context, std::optional<QString> initialGoalId, TaskOwnershipScope scope,
                          const QString &path) const
{
    const Moves moves{_navigation};
    TaskListPageInputs inputs;
    inputs.context = context;
    inputs.initialGoalId = std::move(initialGoalId);
    inputs.initialOwnershipScope = scope;
    inputs.onCreate = moves.opens(RouteConstants::taskCreate.toString());
    inputs.onOpen = moves.byId(&NavigationService::openTask);
    inputs.onStartFocus = moves.opensWith(RouteConstants::focus.toString());
    if (_container->isRegistered<PartnerRepository>() && _container->isRegistered<PartnerSharedLifeRepository>()
        && _container->isRegistered<PartnerSharingRepository>() && _container->isRegistered<PartnerInvalidationSource>()
        && _container->isRegistered<TimerSource>()) {
        inputs.partner = std::make_shared<TaskPartnerCubit>(
            _container->get<PartnerRepository>(), _container->get<PartnerSharedLifeRepository>(),
            _container->get<PartnerSharingRepository>(), _container->get<PartnerInvalidationSource>(),
            _container->get<TimerSource>());
        spawnBestEffort(inputs.partner->load());
        inputs.partner->startAutoRefresh();
    }
    return owning(build(AppRouteKind::tasks, inputs, path), {inputs.partner});
}

QWidget *AppRouter::habits(const PageContext &context, std::optional<QString> initialGoalId, const QString &path) const
{
    const Moves moves{_navigation};
    HabitListPageInputs inputs;
    inputs.context = context;
    inputs.initialGoalId = std::move(initialGoalId);
    inputs.onCreate = moves.opens(RouteConstants::habitCreate.toString());
    inputs.onOpen = moves.byId(&NavigationService::openHabit);
    inputs.partner = loaded(provide<HabitPartnerCubitPort>(), true);
    return owning(build(AppRouteKind::habits, inputs, path), {inputs.partner});
}

QWidget *AppRouter::calendar(const PageContext &context, const QString &path) const
{
    const Moves moves{_navigation};
    const DateTime now =
        _container->isRegistered<ClockService>() ? _container->get<ClockService>()->now() : DateTime::now();
    const auto [start, end] = routineRange(now);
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
    inputs.routineCalendar = started(provide<FitnessRoutineCalendarBlocPort>(),
                                     FitnessRoutineCalendarStarted{inputs.routineUserKey, start, end});
    inputs.partner = provide<CalendarPartnerCubitPort>();
    return owning(build(AppRouteKind::calendar, inputs, path), {inputs.routineCalendar, inputs.partner});
}

QWidget *AppRouter::notes(const PageContext &context, const QString &path) const
{
    const Moves moves{_navigation};
    NotesPageInputs inputs{context, moves.byId(&NavigationService::openNote),
                           moves.opens(RouteConstants::noteCreate.toString())};
    return build(AppRouteKind::notes, inputs, path);
}

QWidget *AppRouter::focus(const PageContext &context, const std::any &arguments, const QString &path) const
{
    FocusSetupArguments focusArguments;
    if (const auto *given = routeArgument<FocusSetupArguments>(arguments))
        focusArguments = *given;
    else
        focusArguments.taskId = textArgument(arguments);
    const Moves moves{_navigation};
    FocusSetupPageInputs inputs{context, focusArguments, moves.replaces(RouteConstants::focusTimer.toString())};
    QWidget *page = build(AppRouteKind::focus, inputs, path);
    if (focusArguments.suppressFeatureGuide)
        return page;
    return guided(page, u"focus"_s, context.userKey);
}

QWidget *AppRouter::settings(const PageContext &context, const QString &path) const
{
    auto nav = _navigation;
    SettingsPageInputs inputs;
    inputs.context = context;
    inputs.onSection = [nav](const QString &sectionId) {
        if (const auto target = settingsSectionPath(sectionId))
            spawnReported(nav->pushNamed(*target));
    };
    inputs.isShellDestination = false;
    return withAccountAvatarSession(context, build(AppRouteKind::settings, inputs, path));
}

QWidget *AppRouter::buildPage(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                              const QString &path) const
{
    using Family =
        QWidget *(AppRouter::*)(const AppRouteMatch &, const PageContext &, const std::any &, const QString &) const;
    static constexpr Family families[] = {&AppRouter::shellPage, &AppRouter::planningPage, &AppRouter::toolPage,
                                          &AppRouter::lifePage};
    for (const Family family : families) {
        if (QWidget *page = (this->*family)(match, context, arguments, path))
            return page;
    }
    return build(match.kind,
                 SimplePageInputs{context, path, match.parameters.isEmpty() ? QString() : match.parameters.first()},
                 path);
}

// The shell's own routes: sign-in, profile, onboarding, today and settings; null for another kind.
QWidget *AppRouter::shellPage(const AppRouteMatch &match, const PageContext &context, const std::any & /*arguments*/,
                              const QString &path) const
{
    const Moves moves{_navigation};
    const auto simple = [&](AppRouteKind kind, const QString &entityId = {}) {
        return build(kind, SimplePageInputs{context, path, entityId}, path);
    };
    const AppRouteKind kind = match.kind;
    switch (match.kind) {
    case AppRouteKind::splash:
        return buildRoot(stateOf(context), context.scope);
    case AppRouteKind::login:
        return loginEntry(context);
    case AppRouteKind::signup:
    case AppRouteKind::resetPassword:
        return build(match.kind, BackablePageInputs{context, moves.pops(), signInMachine()}, path);
    case AppRouteKind::profileCompletion:
    case AppRouteKind::settingsProfile: {
        AccountPageInputs inputs = profileCompletionInputs(context);
        if (match.kind == AppRouteKind::settingsProfile)
            inputs.avatar = provide<AccountAvatarCubitPort>();
        return owning(build(match.kind, inputs, path), {inputs.account, inputs.avatar});
    }
    case AppRouteKind::onboarding:
        return simple(match.kind);
    case AppRouteKind::settingsBackup: {
        SettingsBackupPageInputs inputs{context, started(provide<CloudBackupBlocPort>(), CloudBackupStarted{}),
                                        started(provide<FileStorageBlocPort>(), FileStorageStarted{})};
        return owning(build(match.kind, inputs, path), {inputs.cloudBackup, inputs.fileStorage});
    }
    case AppRouteKind::dashboard:
        return withAccountAvatarSession(context, dashboard(context));
    case AppRouteKind::settings:
        return settings(context, path);
    case AppRouteKind::settingsCalendar:
        return build(AppRouteKind::settingsCalendar,
                     CalendarSettingsPageInputs{context, moves.opens(RouteConstants::calendarSync.toString())}, path);
    case AppRouteKind::unknown:
        return new UnknownRoutePage();
    default:
        return nullptr;
    }
}

// Tasks, habits, goals and the calendar; null for another kind.
QWidget *AppRouter::planningPage(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                                 const QString &path) const
{
    const Moves moves{_navigation};
    const auto parameter = [&match](QStringView name) { return match[name].value_or(QString()); };
    const auto missing = [](QString entity) {
        return [entity] { return static_cast<QWidget *>(new MissingEntityPage(entity)); };
    };
    const AppRouter *router = this;
    const auto waiting = [router] { return router->startupPage(false); };
    switch (match.kind) {
    case AppRouteKind::tasks:
        return guided(tasks(context, textArgument(arguments), TaskOwnershipScope::personal, path), u"tasks"_s,
                      context.userKey);
    case AppRouteKind::taskCreate: {
        TaskEditorPageInputs inputs{context, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
        if (const auto *linked = routeArgument<GoalLinkedEditorArguments>(arguments)) {
            inputs.goalId = linked->goalId;
            inputs.milestoneId = linked->milestoneId;
        }
        if (const auto *prefill = routeArgument<TaskEditorPrefill>(arguments))
            inputs.prefill = *prefill;
        return build(AppRouteKind::taskCreate, inputs, path);
    }
    case AppRouteKind::taskDetails: {
        const QString taskId = parameter(u"taskId");
        auto nav = _navigation;
        return build(AppRouteKind::taskDetails,
                     TaskDetailsPageInputs{context, taskId, [nav, taskId] { spawnReported(nav->editTask(taskId)); }},
                     path);
    }
    case AppRouteKind::taskEdit: {
        // The shell's one TaskBloc (a scope may offer a bare task list instead).
        std::shared_ptr<Cubit<TaskState>> taskList = fromScope<TaskBloc>(context);
        if (!taskList)
            taskList = fromScope<Cubit<TaskState>>(context);
        if (!taskList)
            return new PlaceholderPage(path);
        return new TaskByIdPage(
            parameter(u"taskId"), taskList,
            [router, context, path](const Task &task) {
                return router->build(AppRouteKind::taskEdit,
                                     TaskEditorPageInputs{context, task, std::nullopt, std::nullopt, std::nullopt},
                                     path);
            },
            EntityPageBuilders{waiting, missing(u"کار"_s)});
    }
    case AppRouteKind::habits:
        return guided(habits(context, textArgument(arguments), path), u"habits"_s, context.userKey);
    case AppRouteKind::habitCreate: {
        HabitEditorPageInputs inputs{context, std::nullopt, std::nullopt, std::nullopt};
        if (const auto *linked = routeArgument<GoalLinkedEditorArguments>(arguments)) {
            inputs.goalId = linked->goalId;
            inputs.milestoneId = linked->milestoneId;
        }
        if (const auto *prefill = routeArgument<HabitEditorPrefill>(arguments))
            inputs.prefill = *prefill;
        return build(AppRouteKind::habitCreate, inputs, path);
    }
    case AppRouteKind::habitDetails:
        return build(AppRouteKind::habitDetails, HabitDetailsPageInputs{context, parameter(u"habitId")}, path);
    case AppRouteKind::goals: {
        GoalsPageInputs inputs{context, GoalOwnershipScope::personal, moves.byId(&NavigationService::openGoal),
                               moves.opens(RouteConstants::goalCreate.toString())};
        if (const auto *scope = routeArgument<GoalOwnershipScope>(arguments))
            inputs.scope = *scope;
        inputs.partner = loaded(provide<GoalPartnerCubitPort>(), true);
        return guided(owning(build(AppRouteKind::goals, inputs, path), {inputs.partner}), u"goals"_s, context.userKey);
    }
    case AppRouteKind::goalCreate:
        return build(AppRouteKind::goalCreate, GoalEditorPageInputs{context, std::nullopt}, path);
    case AppRouteKind::goalEdit: {
        std::shared_ptr<GoalBlocPort> goals = fromScope<GoalBlocPort>(context);
        if (!goals)
            return new PlaceholderPage(path);
        return new GoalByIdPage(
            parameter(u"goalId"), goals,
            [router, context, path](const Goal &goal) {
                return router->build(AppRouteKind::goalEdit, GoalEditorPageInputs{context, goal}, path);
            },
            EntityPageBuilders{waiting, missing(u"هدف"_s)});
    }
    case AppRouteKind::goalDetails: {
        const QString goalId = parameter(u"goalId");
        auto nav = _navigation;
        GoalDetailsPageInputs inputs;
        inputs.context = context;
        inputs.goalId = goalId;
        if (const auto *action = routeArgument<GoalPostCreateAction>(arguments))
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
        inputs.connections = provide<GoalConnectionsCubitPort>();
        return owning(build(AppRouteKind::goalDetails, inputs, path), {inputs.connections});
    }
    case AppRouteKind::calendar:
        return guided(calendar(context, path), u"calendar"_s, context.userKey);
    default:
        return nullptr;
    }
}

// Focus, notes, analytics, energy, templates and support; null for another kind.
QWidget *AppRouter::toolPage(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                             const QString &path) const
{
    const Moves moves{_navigation};
    const auto parameter = [&match](QStringView name) { return match[name].value_or(QString()); };
    const auto simple = [&](AppRouteKind kind, const QString &entityId = {}) {
        return build(kind, SimplePageInputs{context, path, entityId}, path);
    };
    const auto missing = [](QString entity) {
        return [entity] { return static_cast<QWidget *>(new MissingEntityPage(entity)); };
    };
    const AppRouter *router = this;
    const auto waiting = [router] { return router->startupPage(false); };
    switch (match.kind) {
    case AppRouteKind::focusTimer: {
        FocusTimerPageInputs inputs{context, {}};
        ServiceLocator *container = _container;
        inputs.onLinkedSourceFinished = [container](QWidget *timerPage, FocusSession session) {
            return handleLinkedFocusSourceFinished(timerPage, std::move(session), LinkedFocusServices::of(*container));
        };
        return build(AppRouteKind::focusTimer, inputs, path);
    }
    case AppRouteKind::focusHistory: {
        std::shared_ptr<FocusBlocPort> focusBloc = fromScope<FocusBlocPort>(context);
        return syncBridge(context, simple(match.kind), [focusBloc] { send(focusBloc, FocusStarted{}); });
    }
    case AppRouteKind::focus:
        return focus(context, arguments, path);
    case AppRouteKind::notes:
        return guided(notes(context, path), u"notes"_s, context.userKey);
    case AppRouteKind::noteCreate:
        return build(AppRouteKind::noteCreate, newNoteInputs(context, arguments), path);
    case AppRouteKind::noteDetails: {
        std::shared_ptr<NoteBlocPort> notesList = fromScope<NoteBlocPort>(context);
        if (!notesList)
            return new PlaceholderPage(path);
        return new NoteByIdPage(
            parameter(u"noteId"), notesList,
            [router, context, path](const Note &note) {
                return router->build(AppRouteKind::noteDetails,
                                     NoteEditorPageInputs{context, note, std::nullopt, std::nullopt, {}}, path);
            },
            EntityPageBuilders{waiting, missing(u"یادداشت"_s)});
    }
    case AppRouteKind::analytics: {
        AnalyticsPageInputs inputs{context,
                                   moves.opens(RouteConstants::analyticsReport.toString()),
                                   moves.opens(RouteConstants::analyticsCorrelations.toString()),
                                   {}};
        inputs.onRecommendation = [nav = _navigation](const LifeRecommendation &recommendation) {
            if (nav)
                openAnalyticsRecommendation(*nav, recommendation);
        };
        return guided(build(AppRouteKind::analytics, inputs, path), u"analytics"_s, context.userKey);
    }
    case AppRouteKind::energyMap:
        return build(AppRouteKind::energyMap,
                     EnergyPageInputs{context, moves.opens(RouteConstants::energySetup.toString()),
                                      moves.opens(RouteConstants::morningCheckIn.toString())},
                     path);
    case AppRouteKind::templates:
        return build(AppRouteKind::templates,
                     TemplatesPageInputs{context, moves.opens(RouteConstants::templateCreate.toString())}, path);
    case AppRouteKind::supportTickets:
    case AppRouteKind::supportTicketCreate:
    case AppRouteKind::supportTicketDetail: {
        auto nav = _navigation;
        SupportPageInputs inputs;
        inputs.context = context;
        inputs.ticketId = parameter(u"ticketId");
        inputs.onNewTicket = moves.opens(RouteConstants::supportTicketCreate.toString());
        inputs.onOpenTicket = moves.byPath(&AppRoutes::supportTicket);
        inputs.onTicketCreated = [nav](const QString &id) {
            spawnReported(nav->replaceNamed(AppRoutes::supportTicket(id)));
        };
        if (match.kind == AppRouteKind::supportTickets)
            inputs.tickets = started(provide<SupportTicketListBlocPort>(), SupportTicketListStarted{});
        else if (match.kind == AppRouteKind::supportTicketCreate)
            inputs.create = provide<CreateSupportTicketCubitPort>();
        else
            inputs.conversation =
                started(provide<SupportConversationBlocPort>(), SupportConversationStarted{inputs.ticketId});
        return owning(build(match.kind, inputs, path), {inputs.tickets, inputs.create, inputs.conversation});
    }
    default:
        return nullptr;
    }
}

QWidget *AppRouter::lifePage(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                             const QString &path) const
{
    using Family =
        QWidget *(AppRouter::*)(const AppRouteMatch &, const PageContext &, const std::any &, const QString &) const;
    static constexpr Family families[] = {&AppRouter::carePage, &AppRouter::fitnessPage, &AppRouter::planPage,
                                          &AppRouter::moneyPage, &AppRouter::booksPage};
    for (const Family family : families) {
        if (QWidget *page = (this->*family)(match, context, arguments, path))
            return page;
    }
    return nullptr;
}

// Wellness, medications, the partner space and the cycle; null for another kind.
QWidget *AppRouter::carePage(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                             const QString &path) const
{
    const Moves moves{_navigation};
    const AppRouter *router = this;
    const AppRouteKind kind = match.kind;
    switch (match.kind) {
    case AppRouteKind::wellness: {
        std::shared_ptr<FeatureManagerBloc> features = fromScope<FeatureManagerBloc>(context);
        std::shared_ptr<WellnessOverviewCubitPort> overview = loaded(provide<WellnessOverviewCubitPort>());
        const AppRouter *router = this;
        auto open = moves.openPath();
        auto buildPage = [router, context, features, overview, open, path] {
            const FeatureManagerState state = features ? features->state() : FeatureManagerState{};
            WellnessPageInputs inputs{context, wellnessAvailability(state, genderOf(context)), open, overview};
            return router->build(AppRouteKind::wellness, inputs, path);
        };
        std::vector<std::shared_ptr<StateMachineBase>> machines;
        if (features)
            machines.push_back(features);
        return owning(new RebuildingView(std::move(machines), std::move(buildPage)), {overview});
    }
    case AppRouteKind::medications: {
        MedicationsPageInputs inputs{context, loaded(provide<MedicationsCubitPort>())};
        return owning(build(kind, inputs, path), {inputs.medications});
    }
    case AppRouteKind::partnerShared: {
        PartnerSharedLifePageInputs inputs{context, PartnerSharedLifeInitialAction::none};
        if (const auto *action = routeArgument<PartnerSharedLifeInitialAction>(arguments))
            inputs.initialAction = *action;
        return build(AppRouteKind::partnerShared, inputs, path);
    }
    case AppRouteKind::partner: {
        PageContext local = context;
        local.userKey = orLocalUser(context.userKey);
        const AppRouter *router = this;
        PartnerPageInputs inputs;
        inputs.context = local;
        inputs.calendarView = [router, local] { return router->calendar(local, RouteConstants::calendar.toString()); };
        inputs.sharedTasksView = [router, local] {
            return router->tasks(local, std::nullopt, TaskOwnershipScope::shared, RouteConstants::tasks.toString());
        };
        inputs.sharedGrowthCubit = [router] { return loaded(router->provide<PartnerSharedLifeCubitPort>(), true); };
        return build(kind, inputs, path);
    }
    case AppRouteKind::cycle: {
        // The cycle binds to "local-user" when the session's id is empty.
        PageContext local = context;
        local.userKey = orLocalUser(context.userKey);
        const AppRouter *router = this;
        CyclePageInputs inputs;
        inputs.context = local;
        inputs.gender = genderOf(context);
        inputs.onOpenPartner = moves.opens(RouteConstants::partner.toString());
        inputs.ownerHome = [router, local](std::function<QWidget *(std::shared_ptr<CycleTrackingBlocPort>)> home) {
            const QString user = local.userKey;
            auto tracking = started(router->provide<CycleTrackingBlocPort>(), CycleTrackingStarted{user, std::nullopt});
            // The owner's data shows only after the app lock's check.
            QWidget *page =
                owning(new CyclePrivacyGate(router->provide<BiometricLockService>(), home(tracking)), {tracking});
            return router->syncBridge(local, page, [tracking, user] {
                if (tracking)
                    send(tracking, CycleTrackingStarted{user, tracking->state().date});
            });
        };
        return build(kind, inputs, path);
    }
    default:
        return nullptr;
    }
}

// The fitness routes; null for another kind.
QWidget *AppRouter::fitnessPage(const AppRouteMatch &match, const PageContext &context, const std::any & /*arguments*/,
                                const QString &path) const
{
    const Moves moves{_navigation};
    const AppRouteKind kind = match.kind;
    switch (match.kind) {
    case AppRouteKind::fitness:
    case AppRouteKind::fitnessWorkout:
    case AppRouteKind::fitnessRoutines:
    case AppRouteKind::fitnessSteps:
    case AppRouteKind::fitnessHistory:
    case AppRouteKind::fitnessAnalytics:
    case AppRouteKind::fitnessSettings: {
        PageContext local = context;
        local.userKey = orLocalUser(context.userKey);
        const QString user = local.userKey;
        FitnessPageInputs inputs{local, moves.openPath(), moves.replacePath()};
        std::function<void()> refresh;
        switch (kind) {
        case AppRouteKind::fitness: {
            inputs.activity = started(provide<FitnessActivityBlocPort>(), FitnessActivityStarted{user});
            inputs.steps = started(provide<FitnessStepsBlocPort>(), FitnessStepsStarted{user});
            refresh = [activity = inputs.activity, steps = inputs.steps, user] {
                send(activity, FitnessActivityStarted{user});
                send(steps, FitnessStepsRefreshRequested{});
            };
            break;
        }
        case AppRouteKind::fitnessWorkout:
            inputs.workout = started(provide<FitnessWorkoutBlocPort>(), FitnessWorkoutStarted{user});
            break;
        case AppRouteKind::fitnessRoutines:
            inputs.routines = started(provide<FitnessRoutineBlocPort>(), FitnessRoutineStarted{user});
            refresh = [routines = inputs.routines, user] { send(routines, FitnessRoutineStarted{user}); };
            break;
        case AppRouteKind::fitnessSteps:
            inputs.steps = started(provide<FitnessStepsBlocPort>(), FitnessStepsStarted{user});
            refresh = [steps = inputs.steps] { send(steps, FitnessStepsRefreshRequested{}); };
            break;
        case AppRouteKind::fitnessHistory:
            inputs.history = started(provide<FitnessHistoryBlocPort>(), FitnessHistoryStarted{user});
            refresh = [history = inputs.history] { send(history, FitnessHistoryRefreshed{}); };
            break;
        case AppRouteKind::fitnessAnalytics:
            inputs.analytics = started(provide<FitnessAnalyticsBlocPort>(), FitnessAnalyticsStarted{user});
            refresh = [analytics = inputs.analytics] { send(analytics, FitnessAnalyticsRefreshed{}); };
            break;
        default:
            inputs.settings = started(provide<FitnessSettingsBlocPort>(), FitnessSettingsStarted{user});
            refresh = [settings = inputs.settings, user] { send(settings, FitnessSettingsStarted{user}); };
            break;
        }
        QWidget *page =
            owning(build(kind, inputs, path), {inputs.activity, inputs.steps, inputs.workout, inputs.routines,
                                               inputs.history, inputs.analytics, inputs.settings});
        return refresh ? syncBridge(local, page, std::move(refresh)) : page;
    }
    default:
        return nullptr;
    }
}

// Alarms, trips and education; null for another kind.
QWidget *AppRouter::planPage(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                             const QString &path) const
{
    const Moves moves{_navigation};
    const auto parameter = [&match](QStringView name) { return match[name].value_or(QString()); };
    const AppRouteKind kind = match.kind;
    switch (match.kind) {
    case AppRouteKind::alarms: {
        AlarmsPageInputs inputs{context, loaded(provide<AlarmCubitPort>())};
        return owning(build(kind, inputs, path), {inputs.alarms});
    }
    case AppRouteKind::alarmCreate: {
        AlarmEditorPageInputs inputs{context, std::nullopt, loaded(provide<AlarmCubitPort>())};
        if (const auto *prefill = routeArgument<AlarmEditorPrefill>(arguments))
            inputs.prefill = *prefill;
        return owning(build(AppRouteKind::alarmCreate, inputs, path), {inputs.alarms});
    }
    case AppRouteKind::travel:
    case AppRouteKind::tripCreate:
    case AppRouteKind::tripDetails:
    case AppRouteKind::tripEdit: {
        const QString tripId = parameter(u"tripId");
        TravelPageInputs inputs;
        inputs.context = context;
        inputs.tripId = tripId;
        inputs.onCreate = moves.opens(RouteConstants::tripCreate.toString());
        inputs.onOpen = moves.byId(&NavigationService::openTrip);
        inputs.onEdit = moves.byId(&NavigationService::editTrip);
        inputs.onAddNote = moves.opens(RouteConstants::noteCreate.toString(), TravelNoteEditorArguments{tripId});
        inputs.onOpenNote = moves.byId(&NavigationService::openNote);
        inputs.travel = provide<TravelBlocPort>();
        std::function<void()> refresh;
        if (kind == AppRouteKind::travel) {
            send(inputs.travel, TravelStarted{});
            refresh = [travel = inputs.travel] { send(travel, TravelStarted{}); };
        } else if (kind == AppRouteKind::tripDetails || kind == AppRouteKind::tripEdit) {
            send(inputs.travel, TravelTripRequested{tripId});
            if (kind == AppRouteKind::tripDetails)
                refresh = [travel = inputs.travel, tripId] { send(travel, TravelTripRequested{tripId}); };
        }
        QWidget *page = owning(build(kind, inputs, path), {inputs.travel});
        return refresh ? syncBridge(context, page, std::move(refresh)) : page;
    }
    case AppRouteKind::education: {
        EducationPageInputs inputs{context, started(provide<EducationBlocPort>(), EducationStarted{})};
        QWidget *page = owning(build(kind, inputs, path), {inputs.education});
        return syncBridge(context, page,
                          [education = inputs.education] { send(education, EducationRefreshRequested{}); });
    }
    default:
        return nullptr;
    }
}

// The budget routes; null for another kind.
QWidget *AppRouter::moneyPage(const AppRouteMatch &match, const PageContext &context, const std::any &arguments,
                              const QString &path) const
{
    const Moves moves{_navigation};
    const AppRouteKind kind = match.kind;
    switch (match.kind) {
    case AppRouteKind::budget:
    case AppRouteKind::budgetTransactions:
    case AppRouteKind::budgetAccounts:
    case AppRouteKind::budgetCategories:
    case AppRouteKind::budgetCommitments:
    case AppRouteKind::budgetFinancialGoals: {
        auto nav = _navigation;
        BudgetPageInputs inputs;
        inputs.context = context;
        inputs.onTransaction = moves.opensWith(RouteConstants::budgetTransactionCreate.toString());
        inputs.open = moves.openPath();
        inputs.openMonth = [nav](const QString &target, DateTime month) {
            spawnReported(nav->pushNamed(target, month));
        };
        std::function<void()> refresh;
        if (kind == AppRouteKind::budgetFinancialGoals) {
            inputs.financialGoals = provide<FinancialGoalBlocPort>();
            refresh = [goals = inputs.financialGoals] { send(goals, FinancialGoalsStarted{}); };
        } else {
            inputs.budget = provide<BudgetBlocPort>();
            refresh = [budget = inputs.budget] {
                if (budget)
                    send(budget, BudgetStarted{budget->state().month});
            };
        }
        QWidget *page = owning(build(kind, inputs, path), {inputs.budget, inputs.financialGoals});
        return syncBridge(context, page, std::move(refresh));
    }
    case AppRouteKind::budgetTransactionCreate: {
        BudgetTransactionPageInputs inputs{context, BudgetTransactionType::expense, std::nullopt,
                                           provide<BudgetBlocPort>()};
        if (const auto *transaction = routeArgument<BudgetTransaction>(arguments)) {
            inputs.transaction = *transaction;
            inputs.type = transaction->type;
        } else if (const auto *type = routeArgument<BudgetTransactionType>(arguments)) {
            inputs.type = *type;
        }
        return owning(build(AppRouteKind::budgetTransactionCreate, inputs, path), {inputs.budget});
    }
    case AppRouteKind::budgetCategoryBudgets:
    case AppRouteKind::budgetReports: {
        BudgetMonthPageInputs inputs{context, std::nullopt, moves.opens(RouteConstants::budgetCategories.toString()),
                                     nullptr, nullptr};
        if (const auto *month = routeArgument<DateTime>(arguments))
            inputs.month = *month;
        const std::optional<DateTime> routeMonth = inputs.month;
        std::function<void()> refresh;
        if (kind == AppRouteKind::budgetReports) {
            inputs.report = provide<BudgetReportBlocPort>();
            refresh = [report = inputs.report, routeMonth] {
                if (report)
                    send(report, BudgetReportStarted{report->state().month ? report->state().month : routeMonth});
            };
        } else {
            inputs.budget = provide<BudgetBlocPort>();
            refresh = [budget = inputs.budget, routeMonth] {
                if (budget)
                    send(budget, BudgetStarted{budget->state().month ? budget->state().month : routeMonth});
            };
        }
        QWidget *page = owning(build(kind, inputs, path), {inputs.budget, inputs.report});
        return syncBridge(context, page, std::move(refresh));
    }
    default:
        return nullptr;
    }
}

// The book routes; null for another kind.
QWidget *AppRouter::booksPage(const AppRouteMatch &match, const PageContext &context, const std::any & /*arguments*/,
                              const QString &path) const
{
    const Moves moves{_navigation};
    const auto parameter = [&match](QStringView name) { return match[name].value_or(QString()); };
    const AppRouteKind kind = match.kind;
    switch (match.kind) {
    case AppRouteKind::books:
    case AppRouteKind::bookCreate:
    case AppRouteKind::bookDetails:
    case AppRouteKind::bookEdit:
    case AppRouteKind::bookInsights:
    case AppRouteKind::bookNotes: {
        const QString bookId = parameter(u"bookId");
        auto nav = _navigation;
        BooksPageInputs inputs;
        inputs.context = context;
        inputs.bookId = bookId;
        inputs.onAdd = moves.opens(RouteConstants::bookCreate.toString());
        inputs.onOpen = moves.byPath(&AppRoutes::bookDetails);
        inputs.onStatistics = moves.opens(RouteConstants::bookInsights.toString());
        inputs.onEdit = moves.opens(AppRoutes::bookEdit(bookId));
        inputs.onReadWithFocus = [nav, bookId](const QString &title) {
            FocusSetupArguments focus;
            focus.sourceType = u"book"_s;
            focus.sourceId = bookId;
            focus.sourceLabel = title;
            focus.minutesPerSession = 25;
            spawnReported(nav->pushNamed(RouteConstants::focus.toString(), focus));
        };
        inputs.onNotes = moves.opens(AppRoutes::bookNotes(bookId));
        inputs.onAddNote = [nav](const QString &id, const QString &title, BookNoteKind noteKind) {
            spawnReported(
                nav->pushNamed(RouteConstants::noteCreate.toString(), BookNoteEditorArguments{id, title, noteKind}));
        };
        inputs.onOpenNote = moves.byId(&NavigationService::openNote);
        if (kind != AppRouteKind::bookInsights) {
            inputs.books = provide<BooksBlocPort>();
            if (kind != AppRouteKind::bookCreate)
                send(inputs.books, BooksStarted{});
        }
        if (kind == AppRouteKind::bookDetails) {
            inputs.readingPlan = started(provide<BookReadingPlanBlocPort>(), BookReadingPlanOpened{bookId});
            inputs.insights = started(provide<BookInsightsBlocPort>(), BookInsightsOpened{bookId});
        } else if (kind == AppRouteKind::bookInsights) {
            inputs.insights = started(provide<BookInsightsBlocPort>(), BookInsightsOpened{std::nullopt});
        }
        std::function<void()> refresh;
        if (kind == AppRouteKind::bookInsights) {
            refresh = [insights = inputs.insights] { send(insights, BookInsightsRefreshed{}); };
        } else if (kind == AppRouteKind::bookDetails) {
            refresh = [books = inputs.books, plan = inputs.readingPlan, insights = inputs.insights] {
                send(books, BooksRepositoryChanged{});
                send(plan, BookReadingPlanRefreshed{});
                send(insights, BookInsightsRefreshed{});
            };
        } else if (kind == AppRouteKind::books || kind == AppRouteKind::bookNotes) {
            refresh = [books = inputs.books] { send(books, BooksRepositoryChanged{}); };
        }
        QWidget *page = owning(build(kind, inputs, path), {inputs.books, inputs.readingPlan, inputs.insights});
        return refresh ? syncBridge(context, page, std::move(refresh)) : page;
    }
    default:
        return nullptr;
    }
}

} // namespace vevuvi
