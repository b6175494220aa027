// The feature's registration: its services, and one set of consumers hearing events at once.
#include "features/analytics/analytics_fixture.h"
#include "features/analytics/listed_focus_sessions.h"

#include "core/di/service_locator.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/events/task_events.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/analytics/analytics_feature.h"
#include "features/analytics/domain/consumers/analytics_consumers.h"
#include "features/analytics/domain/usecases/export_report.h"
#include "features/analytics/domain/usecases/get_life_trend_overview.h"
#include "features/analytics/domain/usecases/get_productivity_report.h"
#include "features/analytics/presentation/analytics_bloc.h"
#include "support/event_pump.h"
#include "support/wait_for.h"

#include "domain/life_source_fakes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Fills a service container with the shared clock, database, event bus, dispatcher and a focus
// repository, runs registerAnalyticsFeature on it, and checks what the container then hands out.
// Tests register first and resolve afterwards, and an event sent through the dispatcher must show
// up in the metrics read back from the repository. The derived fixture adds scripted task, habit,
// food, water, weight, fitness and energy sources before registration, which its tests use to load
// an AnalyticsBloc. Such a bloc works on queued events, so its state is read only after the queue
// has drained.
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
    // The body runs before members and the base are destroyed, so the container gives up its
    // services while the bus, the dispatcher and the base's store are still held here.
    ~AnalyticsFeatureTest() override { container.reset(); }

    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    // Members initialise in declaration order, so bus has to stay above this line; below it, the
    // dispatcher would be built from a null pointer.
    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(bus);
    ServiceLocator container;
};

TEST_F(AnalyticsFeatureTest, ASecondRegistration_RegistersNothingAndStartsNoSecondConsumerSet)
{
    registerAnalyticsFeature(container);
    // Five handlers from four consumers: two for tasks (created and completed) and one each for
    // habits, focus and energy.
    EXPECT_EQ(dispatcher->registrationCount(), 5);
    const std::shared_ptr<TaskAnalyticsConsumer> consumer = container.get<TaskAnalyticsConsumer>();
    EXPECT_TRUE(consumer->isRegistered());
    registerAnalyticsFeature(container);
    // A second consumer set would bring the count to 10. The pointer comparison that follows shows
    // that the first instance was kept as well.
    EXPECT_EQ(dispatcher->registrationCount(), 5);
    EXPECT_EQ(container.get<TaskAnalyticsConsumer>(), consumer);

    const DateTime at = DateTime::local(2024, 3, 9, 10, 0);
    const EventDispatchResult result =
        testing::waitFor(dispatcher->dispatch(TaskCompletedEvent({u"t1"_s, at, 0s, 0, false})));
    // Duplicate consumers would show here too: two handlers would hear the one completion and the
    // day would count 2 instead of 1.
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
    // No event has been dispatched, so the report covers a week without a single stored metric,
    // and still has to carry its three correlations and export cleanly.
    const ProductivityReport report =
        container.get<GetProductivityReport>()->call(DateTime::local(2024, 3, 1), DateTime::local(2024, 3, 7));
    EXPECT_EQ(report.correlations.size(), 3);
    EXPECT_TRUE(container.get<ExportReport>()->call(report).contains(u"\"schemaVersion\": 1"_s));
}

// The required repositories as scripted sources; none of the optional ones.
class AnalyticsFeatureWithSourcesTest : public AnalyticsFeatureTest {
protected:
    // The base constructor has already registered the clock, store, bus, dispatcher and focus
    // repository. sources.calendar is left out on purpose of the tests below: one checks the
    // overview without it, the other registers it late.
    AnalyticsFeatureWithSourcesTest()
    {
        container.registerSingleton<TaskRepository>(sources.tasks);
        container.registerSingleton<HabitRepository>(sources.habits);
        container.registerSingleton<NutritionRepository>(sources.nutrition);
        container.registerSingleton<WaterRepository>(sources.water);
        container.registerSingleton<WeightRepository>(sources.weight);
        container.registerSingleton<FitnessRepository>(sources.fitness);
        container.registerSingleton<EnergyRepository>(sources.energy);
    }

    // A fresh machine from the container, loaded with the week of 4 to 10 March 2024.
    std::shared_ptr<AnalyticsBloc> loadedWeek()
    {
        auto bloc = container.get<AnalyticsBloc>();
        // Adding only queues the range change; the loading happens while the event loop runs.
        bloc->add(AnalyticsRangeChanged{DateTime::local(2024, 3, 4), DateTime::local(2024, 3, 10)});
        // Pumps until the queue is empty, since the state read before that would still be the one
        // from before the load. EXPECT is used because ASSERT needs a function returning void.
        EXPECT_TRUE(testing::pumpUntil([&] { return bloc->pendingEvents() == 0; }));
        return bloc;
    }

    testing::ScriptedLifeSources sources;
};

TEST_F(AnalyticsFeatureWithSourcesTest, Machine_AFreshOneEachTimeOneShellRowEvenWhenRegisteredTwice)
{
    clock->setNow(DateTime::local(2024, 3, 10, 12));
    registerAnalyticsFeature(container);
    registerAnalyticsFeature(container);
    const auto &entries = ScopedMachines::of(container)->entries();
    // Rows are matched by type, so the second registration may neither add another AnalyticsBloc
    // row nor drop the first.
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const auto &e) { return e.type == std::type_index(typeid(AnalyticsBloc)); }),
              1);
    // Both temporaries live until the comparison ends, so different addresses really mean two
    // machines and not one address used twice. The overview use case on the next line is shared
    // instead.
    EXPECT_NE(container.get<AnalyticsBloc>(), container.get<AnalyticsBloc>());
    EXPECT_EQ(container.get<GetLifeTrendOverview>(), container.get<GetLifeTrendOverview>());

    // No calendar anywhere: the overview is still built.
    const auto bloc = loadedWeek();
    ASSERT_EQ(bloc->state().status, AnalyticsViewStatus::ready);
    ASSERT_TRUE(bloc->state().lifeOverview.has_value());
    // Both ends of the range count: 4 to 10 March is 7 days.
    EXPECT_EQ(bloc->state().lifeOverview->days.size(), 7);
    EXPECT_FALSE(bloc->state().lifeOverview->days.back().hasCalendarData);
    bloc->close();
}

TEST_F(AnalyticsFeatureWithSourcesTest, Overview_ACalendarRegisteredAfterTheEngineStillFeedsIt)
{
    clock->setNow(DateTime::local(2024, 3, 10, 12));
    // Runs while no CalendarRepository is registered. The calendar is added further down, so the
    // test passes only if it is looked up after registration and its absence is not remembered.
    registerAnalyticsFeature(container);
    CalendarEventFields fields;
    fields.id = u"e1"_s;
    fields.title = u"جلسه"_s;
    fields.start = DateTime::local(2024, 3, 9, 10);
    fields.end = DateTime::local(2024, 3, 9, 11, 30);
    fields.status = CalendarEventStatus::confirmed;
    fields.createdAt = fields.start;
    fields.updatedAt = fields.start;
    sources.calendar->events = {CalendarEvent(std::move(fields))};
    container.registerSingleton<CalendarRepository>(sources.calendar);

    const auto bloc = loadedWeek();
    ASSERT_TRUE(bloc->state().lifeOverview.has_value());
    // Index 0 is 4 March, so index 5 is 9 March, the day of the event; 10:00 to 11:30 gives 90
    // minutes.
    EXPECT_EQ(bloc->state().lifeOverview->days[5].calendarMinutes, 90);
    bloc->close();
}

} // namespace
} // namespace vevuvi
