// The feature's registration: its services, and one set of consumers hearing events at once.
#include "features/analytics/analytics_fixture.h"
#include "features/analytics/listed_focus_sessions.h"

#include "core/di/service_locator.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/events/task_events.h"
#include "core/shared/clock_service.h"
#include "features/analytics/analytics_feature.h"
#include "features/analytics/domain/consumers/analytics_consumers.h"
#include "features/analytics/domain/usecases/export_report.h"
#include "features/analytics/domain/usecases/get_productivity_report.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

class AnalyticsFeatureTest : public testing::AnalyticsFixture {
protected:
    AnalyticsFeatureTest()
    {
        container.registerSingleton<ClockService>(clock);
        container.registerSingleton<AppDatabase>(database);
        container.registerSingleton<EventBus>(bus);
        container.registerSingleton<EventDispatcher>(dispatcher);
        container.registerSingleton<FocusRepository>(std::make_shared<testing::ListedFocusSessions>());
    }
    ~AnalyticsFeatureTest() override { container.reset(); }

    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(bus);
    ServiceLocator container;
};

TEST_F(AnalyticsFeatureTest, ASecondRegistration_RegistersNothingAndStartsNoSecondConsumerSet)
{
    registerAnalyticsFeature(container);
    EXPECT_EQ(dispatcher->registrationCount(), 5);
    const std::shared_ptr<TaskAnalyticsConsumer> consumer = container.get<TaskAnalyticsConsumer>();
    EXPECT_TRUE(consumer->isRegistered());
    registerAnalyticsFeature(container);
    EXPECT_EQ(dispatcher->registrationCount(), 5);
    EXPECT_EQ(container.get<TaskAnalyticsConsumer>(), consumer);

    const DateTime at = DateTime::local(2024, 3, 9, 10, 0);
    const EventDispatchResult result =
        testing::waitFor(dispatcher->dispatch(TaskCompletedEvent({u"t1"_s, at, 0s, 0, false})));
    EXPECT_EQ(result.handledCount(), 1);
    EXPECT_EQ(container.get<AnalyticsRepository>()->getMetric(at)->tasksCompleted, 1);
}

TEST_F(AnalyticsFeatureTest, Registration_OffersTheStoreRepositoryCalculatorsReportAndExportAsOneInstanceEach)
{
    registerAnalyticsFeature(container);
    EXPECT_TRUE(container.isRegistered<AnalyticsLocalDataSource>());
    EXPECT_TRUE(container.isRegistered<AnalyticsRemoteDataSource>());
    EXPECT_EQ(container.get<AnalyticsRepository>(), container.get<AnalyticsRepository>());
    EXPECT_EQ(container.get<GetProductivityReport>(), container.get<GetProductivityReport>());
    for (const bool registered :
         {container.isRegistered<HabitAnalyticsConsumer>(), container.isRegistered<FocusAnalyticsConsumer>(),
          container.isRegistered<EnergyAnalyticsConsumer>(), container.isRegistered<ExportReport>()})
        EXPECT_TRUE(registered);
    const ProductivityReport report =
        container.get<GetProductivityReport>()->call(DateTime::local(2024, 3, 1), DateTime::local(2024, 3, 7));
    EXPECT_EQ(report.correlations.size(), 3);
    EXPECT_TRUE(container.get<ExportReport>()->call(report).contains(u"\"schemaVersion\": 1"_s));
}

} // namespace
} // namespace vevuvi
