#include "features/analytics/analytics_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_dispatcher.h"
#include "core/shared/clock_service.h"
#include "features/analytics/data/datasources/analytics_local_data_source.h"
#include "features/analytics/data/repositories/analytics_repository_impl.h"
#include "features/analytics/domain/completion_rate_calculator.h"
#include "features/analytics/domain/consumers/analytics_consumers.h"
#include "features/analytics/domain/correlation_calculator.h"
#include "features/analytics/domain/insight_generator.h"
#include "features/analytics/domain/pearson_calculator.h"
#include "features/analytics/domain/productivity_score_calculator.h"
#include "features/analytics/domain/trend_analyzer.h"
#include "features/analytics/domain/usecases/export_report.h"
#include "features/analytics/domain/usecases/get_productivity_report.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"

#include <memory>

namespace vevuvi {

namespace {
struct AnalyticsFeatureRegistered {};

// Made, registered with the dispatcher and kept by the container.
template <typename Consumer>
void startConsumer(ServiceLocator &container)
{
    auto consumer = std::make_shared<Consumer>(container.get<EventDispatcher>(), container.get<AnalyticsRepository>());
    consumer->registerHandlers();
    container.registerSingleton<Consumer>(std::move(consumer));
}
} // namespace

void registerAnalyticsFeature(ServiceLocator &container)
{
    if (container.isRegistered<AnalyticsFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<AnalyticsFeatureRegistered>());

    ServiceLocator *c = &container;
    c->registerLazySingleton<AnalyticsLocalDataSource>([c] {
        return std::make_shared<VorrelAnalyticsLocalDataSource>(
            c->get<AppDatabase>(), [clock = c->get<ClockService>()] { return clock->now(); });
    });
    c->registerLazySingleton<AnalyticsRemoteDataSource>(
        [] { return std::make_shared<DisabledAnalyticsRemoteDataSource>(); });
    c->registerLazySingleton<PearsonCalculator>([] { return std::make_shared<PearsonCalculator>(); });
    c->registerLazySingleton<CorrelationCalculator>(
        [c] { return std::make_shared<CorrelationCalculator>(*c->get<PearsonCalculator>()); });
    c->registerLazySingleton<CompletionRateCalculator>([] { return std::make_shared<CompletionRateCalculator>(); });
    c->registerLazySingleton<ProductivityScoreCalculator>(
        [] { return std::make_shared<ProductivityScoreCalculator>(); });
    c->registerLazySingleton<TrendAnalyzer>([] { return std::make_shared<TrendAnalyzer>(); });
    c->registerLazySingleton<InsightGenerator>(
        [c] { return std::make_shared<InsightGenerator>(*c->get<TrendAnalyzer>()); });
    c->registerLazySingleton<AnalyticsRepository>([c] {
        return std::make_shared<AnalyticsRepositoryImpl>(c->get<AnalyticsLocalDataSource>(),
                                                         c->get<ProductivityScoreCalculator>(), c->get<ClockService>());
    });
    c->registerLazySingleton<GetProductivityReport>([c] {
        return std::make_shared<GetProductivityReport>(
            c->get<AnalyticsRepository>(), c->get<CompletionRateCalculator>(), c->get<CorrelationCalculator>(),
            c->get<InsightGenerator>(), c->get<FocusRepository>(), c->get<ProductivityScoreCalculator>());
    });
    c->registerLazySingleton<ExportReport>([] { return std::make_shared<ExportReport>(); });

    // Every later domain event reaches them.
    startConsumer<TaskAnalyticsConsumer>(container);
    startConsumer<HabitAnalyticsConsumer>(container);
    startConsumer<FocusAnalyticsConsumer>(container);
    startConsumer<EnergyAnalyticsConsumer>(container);
}

} // namespace vevuvi
