#include "features/dashboard/ui/register_dashboard_pages.h"

#include "core/events/event_bus.h"
#include "core/shared/clock_service.h"
#include "core/shared/window_lifecycle.h"
#include "core/shell_contracts/app_routes.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_constants.h"
#include "core/shell_contracts/route_wiring.h"
#include "core/shell_contracts/router_pages.h"
#include "features/app_updates/domain/app_update_controller.h"
#include "features/books/domain/book_repository.h"
#include "features/books/domain/book_today_sources.h"
#include "features/budget/domain/budget_repository.h"
#include "features/budget/domain/get_budget_overview.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/dashboard/ui/dashboard_page.h"
#include "features/dashboard/ui/dashboard_page_inputs.h"
#include "features/education/domain/education_study_session.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/step_counter_port.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/settings/presentation/settings_bloc.h"
#include "features/stories/domain/story_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/presentation/models/all_tasks_holder.h"
#include "features/travel/domain/travel_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

QCoro::Task<void> pushAndAwaitClose(std::shared_ptr<NavigationService> navigation, QString path)
{
    if (!navigation)
        co_return;
    QCoro::Task<std::any> closed = navigation->pushNamed(std::move(path));
    co_await std::move(closed);
}

} // namespace

void fillTodayDataSources(ServiceLocator &container, DashboardPageInputs &inputs)
{
    // A feature hidden from today gets none of its data there.
    if (inputs.showCycle) {
        inputs.cycleRepository = registeredOrNull<CycleRepository>(container);
        inputs.cyclePrediction = registeredOrNull<CalculateCyclePrediction>(container);
        inputs.cycleStatus = registeredOrNull<CycleObservedStatusResolver>(container);
    }
    if (inputs.showSports) {
        inputs.fitnessRepository = registeredOrNull<FitnessRepository>(container);
        inputs.stepCounter = registeredOrNull<StepCounterPort>(container);
    }
    if (inputs.showTravel)
        inputs.travelRepository = registeredOrNull<TravelRepository>(container);
    if (inputs.showBudget) {
        inputs.budgetRepository = registeredOrNull<BudgetRepository>(container);
        inputs.budgetOverview = registeredOrNull<GetBudgetOverview>(container);
    }
    if (inputs.showBooks) {
        inputs.bookRepository = registeredOrNull<BookRepository>(container);
        inputs.bookReadingGoals = registeredOrNull<BookReadingGoalRepository>(container);
        inputs.bookReadingActivity = registeredOrNull<BookReadingActivityRepository>(container);
        inputs.bookTodaySummary = registeredOrNull<BookTodaySummaryBuilder>(container);
    }
    if (inputs.showEducation) {
        inputs.educationSetup = registeredOrNull<GetEducationSetup>(container);
        inputs.eventBus = registeredOrNull<EventBus>(container);
    }
    inputs.sharedLife = registeredOrNull<PartnerSharedLifeRepository>(container);
    inputs.userId = inputs.context.userKey.isEmpty() ? u"local-user"_s : inputs.context.userKey;
    std::shared_ptr<NavigationService> navigation = inputs.context.navigation;
    inputs.openAwaitingClose = [navigation](QString path) { return pushAndAwaitClose(navigation, std::move(path)); };
}

void registerDashboardPages(ServiceLocator &container, PageRegistry &registry)
{
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    registry.registerPage<DashboardPageInputs>(AppRouteKind::dashboard, [c](const DashboardPageInputs &inputs) {
        DashboardPage::Services services;
        services.clock = registeredOrNull<ClockService>(*c);
        services.lifecycle = registeredOrNull<WindowLifecycle>(*c);
        services.storyRepository = registeredOrNull<StoryRepository>(*c);
        services.appUpdates = registeredOrNull<AppUpdateController>(*c);
        if (std::shared_ptr<TaskRepository> tasks = registeredOrNull<TaskRepository>(*c))
            services.tasks = std::make_shared<AllTasksHolder>(tasks);
        return new DashboardPage(inputs, std::move(services));
    });
    registry.registerRoute(AppRouteKind::dashboard, [c, r](const PageRequest &request) -> QWidget * {
        const PageContext context = request.context;
        std::shared_ptr<SettingsBloc> settingsBloc = scopedMachine<SettingsBloc>(context);
        std::shared_ptr<FeatureManagerBloc> features = scopedMachine<FeatureManagerBloc>(context);
        const RouteMoves moves{context.navigation};
        auto inputsNow = [c, context, settingsBloc, features, moves] {
            const FeatureManagerState featureState = features ? features->state() : FeatureManagerState{};
            DashboardPageInputs inputs;
            inputs.context = context;
            inputs.displayName = settingsBloc ? settingsBloc->state().settings.displayName : QString();
            inputs.gender = context.gender;
            inputs.showNutrition = featureState.showInToday(u"nutrition"_s);
            inputs.showWater = featureState.showInToday(u"water"_s);
            inputs.showWeight = featureState.showInToday(u"weight"_s);
            inputs.showCycle = featureState.showInToday(u"cycle"_s);
            inputs.showSports = featureState.showInToday(u"sports"_s);
            inputs.showTravel = featureState.showInToday(u"travel"_s);
            inputs.showBudget = featureState.showInToday(u"budget"_s);
            inputs.showBooks = featureState.showInToday(u"books"_s);
            inputs.showEducation = featureState.showInToday(u"education"_s);
            fillTodayDataSources(*c, inputs);
            inputs.openTask = moves.byId(&NavigationService::openTask);
            inputs.openHabit = moves.byId(&NavigationService::openHabit);
            inputs.openTrip = moves.byId(&NavigationService::openTrip);
            inputs.openBook = moves.byPath(&AppRoutes::bookDetails);
            auto nav = moves.navigation;
            inputs.focusOnTask = [nav](const QString &taskId) {
                spawnReported(nav->pushNamed(RouteConstants::focus.toString(), taskId));
            };
            inputs.open = moves.openPath();
            inputs.startFocus = moves.opensWith(RouteConstants::focus.toString());
            return inputs;
        };
        auto buildPage = [r, inputsNow] {
            return r->pageOr(AppRouteKind::dashboard, inputsNow(), RouteConstants::dashboard.toString());
        };
        // The page is built once; a change of the settings or feature switches hands it new inputs.
        auto update = [inputsNow](QWidget *held) {
            auto *page = qobject_cast<DashboardPage *>(held);
            if (!page)
                return false;
            page->setInputs(inputsNow());
            return true;
        };
        std::vector<std::shared_ptr<StateMachineBase>> machines;
        if (settingsBloc)
            machines.push_back(settingsBloc);
        if (features)
            machines.push_back(features);
        return new RebuildingView(std::move(machines), std::move(buildPage), std::move(update));
    });
}

} // namespace vevuvi
