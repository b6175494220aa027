/*
 * Registers the store, the calculators, the use cases and the page machine of analytics in the
 * service container, then starts four consumers that feed the daily metrics. Most services are
 * registered as factories that take their parts from the container when they are first asked for,
 * so the order of those registrations matters little. The consumers are the exception: starting
 * one resolves the repository at once, which builds the storage chain below it. Required
 * neighbours are fetched without a check, optional ones are passed as null when they are not
 * registered. The factory of the page machine comes last and doubles as the mark that the feature
 * is set up.
 */
#include "features/analytics/analytics_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/security/token_manager.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/analytics/data/datasources/analytics_local_data_source.h"
#include "features/analytics/data/repositories/analytics_repository_impl.h"
#include "features/analytics/domain/completion_rate_calculator.h"
#include "features/analytics/domain/consumers/analytics_consumers.h"
#include "features/analytics/domain/correlation_calculator.h"
#include "features/analytics/domain/insight_generator.h"
#include "features/analytics/domain/life_guidance_engine.h"
#include "features/analytics/domain/life_pattern_engine.h"
#include "features/analytics/domain/pearson_calculator.h"
#include "features/analytics/domain/productivity_score_calculator.h"
#include "features/analytics/domain/trend_analyzer.h"
#include "features/analytics/domain/usecases/analytics_correlation_use_cases.h"
#include "features/analytics/domain/usecases/export_report.h"
#include "features/analytics/domain/usecases/get_basic_trend_summary.h"
#include "features/analytics/domain/usecases/get_life_trend_overview.h"
#include "features/analytics/domain/usecases/get_productivity_report.h"
#include "features/analytics/presentation/analytics_bloc.h"
#include "features/auth/domain/auth_repository.h"
#include "features/books/domain/book_repository.h"
#include "features/books/domain/book_today_sources.h"
#include "features/budget/domain/budget_repository.h"
#include "features/calendar/domain/repositories/calendar_repository.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/education/domain/education_repository.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/medications/domain/medication_repository.h"
#include "features/nightly_review/domain/nightly_review_repository.h"
#include "features/nutrition/domain/nutrition_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/travel/domain/travel_repository.h"
#include "features/water/domain/water_repository.h"
#include "features/weight/domain/weight_repository.h"

#include <memory>

namespace vevuvi {

namespace {

// Made, registered with the dispatcher and kept by the container.
template <typename Consumer>
void startConsumer(ServiceLocator &container)
{
    // Both lookups run now, not lazily. Building the repository also builds the local data source
    // and the score calculator, so the database, the clock and the event dispatcher have to be in
    // the container before the feature is registered.
    auto consumer = std::make_shared<Consumer>(container.get<EventDispatcher>(), container.get<AnalyticsRepository>());
    consumer->registerHandlers();
    // Storing the shared pointer gives the consumer an owner that outlives this function; the
    // local variable alone would release its hold at the closing brace.
    container.registerSingleton<Consumer>(std::move(consumer));
}

// The container's instance when it has one.
template <typename T>
std::shared_ptr<T> optional(ServiceLocator &container)
{
    // The answer holds for the moment of the call: a T registered later does not replace a null
    // that was already handed out. Receivers have to accept null as "this feature is not there".
    return container.isRegistered<T>() ? container.get<T>() : nullptr;
}

// The signed-in user's id, asked of the auth repository at every call when one is registered.
GetLifeTrendOverview::CurrentUserId currentUserIdOf(ServiceLocator *c)
{
    // The captured pointer lives in the lambda object, not in the coroutine's own frame. It is
    // read only before the co_await; after it the body touches nothing but its locals, so a
    // resumed call does not reach back into the lambda.
    return [c]() -> QCoro::Task<std::optional<QString>> {
        // Checked at each call, so an auth repository registered after the overview was built
        // still counts, unlike the optional repositories, which are fixed when it is built.
        if (!c->isRegistered<AuthRepository>())
            co_return std::nullopt;
        // Kept as a local shared pointer so that the repository stays alive while the task waits
        // for its answer.
        const std::shared_ptr<AuthRepository> auth = c->get<AuthRepository>();
        const std::optional<User> user = co_await auth->getCurrentUser();
        // Nobody signed in and no auth repository both come out as no id; a caller cannot tell the
        // two apart.
        co_return user ? std::optional<QString>(user->id) : std::nullopt;
    };
}

} // namespace

// Call it once the core services are registered, since the consumers at its end need them
// immediately. The repositories of the other features may follow later, as long as they are there
// before the first use case that needs them is resolved. The scoped machine entry is added on
// every call, ahead of the check that ends a repeated one.
void registerAnalyticsFeature(ServiceLocator &container)
{
    // One machine per account shell; the pages send their ranges.
    ScopedMachines::of(container)->add<AnalyticsBloc>();
    // Stands for the whole feature, because this factory is the last thing registered below.
    // Without the check a second call would start another set of consumers and register their
    // handlers again.
    if (container.isRegistered<AnalyticsBloc>())
        return;

    // Copied by value into the factories, which run long after this function has returned. The
    // container therefore has to stay at the same address for as long as any of them can be
    // called.
    ServiceLocator *c = &container;
    c->registerLazySingleton<AnalyticsLocalDataSource>([c] {
        // The clock is resolved when the data source is built and held by the lambda, so the
        // source sees just a function that gives the current time and keeps the clock alive
        // through it.
        return std::make_shared<VorrelAnalyticsLocalDataSource>(
            c->get<AppDatabase>(), [clock = c->get<ClockService>()] { return clock->now(); });
    });
    c->registerLazySingleton<AnalyticsRemoteDataSource>(
        [] { return std::make_shared<DisabledAnalyticsRemoteDataSource>(); });
    c->registerLazySingleton<PearsonCalculator>([] { return std::make_shared<PearsonCalculator>(); });
    // Passes the calculator itself, not its shared pointer. The temporary pointer is gone after
    // this expression, so it is the container's singleton that keeps the object alive from then
    // on; the same goes for the two calculators dereferenced further down.
    c->registerLazySingleton<LifePatternEngine>(
        [c] { return std::make_shared<LifePatternEngine>(*c->get<PearsonCalculator>()); });
    c->registerLazySingleton<LifeGuidanceEngine>([] { return std::make_shared<LifeGuidanceEngine>(); });
    c->registerLazySingleton<CorrelationCalculator>(
        [c] { return std::make_shared<CorrelationCalculator>(*c->get<PearsonCalculator>()); });
    c->registerLazySingleton<CompletionRateCalculator>([] { return std::make_shared<CompletionRateCalculator>(); });
    c->registerLazySingleton<ProductivityScoreCalculator>(
        [] { return std::make_shared<ProductivityScoreCalculator>(); });
    c->registerLazySingleton<TrendAnalyzer>([] { return std::make_shared<TrendAnalyzer>(); });
    c->registerLazySingleton<InsightGenerator>(
        [c] { return std::make_shared<InsightGenerator>(*c->get<TrendAnalyzer>()); });
    // The score calculator handed over here is the same instance that the productivity report
    // receives, so saving and reporting work with one set of scoring rules.
    c->registerLazySingleton<AnalyticsRepository>([c] {
        return std::make_shared<AnalyticsRepositoryImpl>(c->get<AnalyticsLocalDataSource>(),
                                                         c->get<ProductivityScoreCalculator>(), c->get<ClockService>());
    });
    c->registerLazySingleton<CalculateMoodPerformanceCorrelation>([c] {
        return std::make_shared<CalculateMoodPerformanceCorrelation>(c->get<AnalyticsRepository>(),
                                                                     c->get<CorrelationCalculator>());
    });
    c->registerLazySingleton<CalculateSleepPerformanceCorrelation>([c] {
        return std::make_shared<CalculateSleepPerformanceCorrelation>(c->get<AnalyticsRepository>(),
                                                                      c->get<CorrelationCalculator>());
    });
    c->registerLazySingleton<GenerateAnalyticsInsights>([c] {
        return std::make_shared<GenerateAnalyticsInsights>(c->get<AnalyticsRepository>(),
                                                           c->get<CorrelationCalculator>(), c->get<InsightGenerator>());
    });
    // Built from the task, habit and focus repositories directly; the stored daily metrics take no
    // part in it.
    c->registerLazySingleton<GetBasicTrendSummary>([c] {
        return std::make_shared<GetBasicTrendSummary>(c->get<TaskRepository>(), c->get<HabitRepository>(),
                                                      c->get<FocusRepository>());
    });
    // The optional repositories are those registered when the overview is first built.
    c->registerLazySingleton<GetLifeTrendOverview>([c] {
        // The eight repositories from tasks to energy are fetched unchecked, so their features
        // must be registered before the overview is first resolved. The ten from calendar to
        // budget, and the token manager, may be null. The user id is passed as a function instead
        // of a value, so a change of account is seen without rebuilding this singleton.
        return std::make_shared<GetLifeTrendOverview>(GetLifeTrendOverview::Dependencies{
            .repositories =
                {
                    .tasks = c->get<TaskRepository>(),
                    .focus = c->get<FocusRepository>(),
                    .habits = c->get<HabitRepository>(),
                    .nutrition = c->get<NutritionRepository>(),
                    .water = c->get<WaterRepository>(),
                    .weight = c->get<WeightRepository>(),
                    .fitness = c->get<FitnessRepository>(),
                    .energy = c->get<EnergyRepository>(),
                    .calendar = optional<CalendarRepository>(*c),
                    .education = optional<EducationRepository>(*c),
                    .bookReading = optional<BookReadingActivityRepository>(*c),
                    .books = optional<BookRepository>(*c),
                    .goals = optional<GoalRepository>(*c),
                    .cycle = optional<CycleRepository>(*c),
                    .nightlyReviews = optional<NightlyReviewRepository>(*c),
                    .medications = optional<MedicationRepository>(*c),
                    .travel = optional<TravelRepository>(*c),
                    .budget = optional<BudgetRepository>(*c),
                },
            .tokens = optional<TokenManager>(*c),
            .currentUserId = currentUserIdOf(c),
            .patterns = c->get<LifePatternEngine>(),
            .guidance = c->get<LifeGuidanceEngine>(),
        });
    });
    // Takes the focus repository next to the stored metrics, so it too needs the focus feature to
    // be registered by the time it is first resolved.
    c->registerLazySingleton<GetProductivityReport>([c] {
        return std::make_shared<GetProductivityReport>(
            c->get<AnalyticsRepository>(), c->get<CompletionRateCalculator>(), c->get<CorrelationCalculator>(),
            c->get<InsightGenerator>(), c->get<FocusRepository>(), c->get<ProductivityScoreCalculator>());
    });
    c->registerLazySingleton<ExportReport>([] { return std::make_shared<ExportReport>(); });

    // Every later domain event reaches them.
    startConsumer<TaskAnalyticsConsumer>(container);
    // The four consumers receive the same repository singleton and so write through a single local
    // data source.
    startConsumer<HabitAnalyticsConsumer>(container);
    startConsumer<FocusAnalyticsConsumer>(container);
    startConsumer<EnergyAnalyticsConsumer>(container);

    // Keep this registration last: the check at the top relies on it. Resolving a machine also
    // resolves its use cases, which is the point where the required repositories of the other
    // features must exist. A missing timer source is passed on as null.
    c->registerFactory<AnalyticsBloc>([c] {
        return std::make_shared<AnalyticsBloc>(AnalyticsBloc::Dependencies{
            .getProductivityReport = c->get<GetProductivityReport>(),
            .getBasicTrendSummary = c->get<GetBasicTrendSummary>(),
            .getLifeTrendOverview = c->get<GetLifeTrendOverview>(),
            .exportReport = c->get<ExportReport>(),
            .clock = c->get<ClockService>(),
            .eventBus = c->get<EventBus>(),
            .timers = optional<TimerSource>(*c),
        });
    });
}

} // namespace vevuvi
