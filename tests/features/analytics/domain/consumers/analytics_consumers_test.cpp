// The task, habit, focus and check-in events as the daily metrics count them.
#include "features/analytics/analytics_fixture.h"

#include "core/events/energy_events.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/events/focus_session_completed_event.h"
#include "core/events/habit_events.h"
#include "core/events/task_events.h"
#include "features/analytics/domain/consumers/analytics_consumers.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Sends task, habit, focus and check-in events through a dispatcher and reads the daily metric
// they leave behind. Four consumers register their handlers in the fixture's constructor, and each
// handler turns its event into an update of the repository for the event's local day. The dispatch
// helper waits for the handlers to finish, so a test can read the metric right after it. Failures
// are set on the data source beneath and come back in the dispatch result.
TaskCompletedEvent completed(const DateTime &at)
{
    return TaskCompletedEvent({u"t1"_s, at, 0s, 0, false});
}

TaskCreatedEvent created(const DateTime &at)
{
    return TaskCreatedEvent({u"t1"_s, u"نوشتن"_s, at, u"medium"_s, u"medium"_s, std::nullopt, std::nullopt});
}

// The sleep values are optional and passed on as given, so nullopt means a check-in that was sent
// without sleep.
MorningCheckInSubmittedEvent checkIn(const DateTime &at, std::optional<int> sleepMinutes,
                                     std::optional<int> sleepQuality, int mood, int energy)
{
    return MorningCheckInSubmittedEvent({u"c1"_s, u"u1"_s, sleepMinutes, sleepQuality, mood, energy, at});
}

class AnalyticsConsumersTest : public testing::AnalyticsFixture {
protected:
    // Members are initialised before this body, and the repository by the base before them, so
    // each consumer is complete when it registers.
    AnalyticsConsumersTest()
    {
        tasks->registerHandlers();
        habits->registerHandlers();
        focus->registerHandlers();
        energy->registerHandlers();
    }

    // Returns once the handlers are done; reading the repository without that wait could miss the
    // change.
    template <typename E>
    EventDispatchResult dispatch(E event)
    {
        return testing::waitFor(dispatcher->dispatch(std::move(event)));
    }

    // A missing metric is reported with its day and replaced by an empty one, so the test fails
    // with a message and does not dereference an empty optional.
    DailyMetric metricOf(const DateTime &day) const
    {
        const std::optional<DailyMetric> metric = repository->getMetric(day);
        EXPECT_TRUE(metric) << day.toString().toStdString();
        return metric.value_or(DailyMetric{});
    }

    // Has to stay above the consumers, which take it in their initialisers.
    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(std::make_shared<EventBus>());
    std::shared_ptr<TaskAnalyticsConsumer> tasks = std::make_shared<TaskAnalyticsConsumer>(dispatcher, repository);
    std::shared_ptr<HabitAnalyticsConsumer> habits = std::make_shared<HabitAnalyticsConsumer>(dispatcher, repository);
    std::shared_ptr<FocusAnalyticsConsumer> focus = std::make_shared<FocusAnalyticsConsumer>(dispatcher, repository);
    std::shared_ptr<EnergyAnalyticsConsumer> energy = std::make_shared<EnergyAnalyticsConsumer>(dispatcher, repository);
};

TEST_F(AnalyticsConsumersTest, Register_AddsEachHandlerOnceTheTaskCreatedOneFirst)
{
    EXPECT_EQ(dispatcher->registrationCount(), 5);
    // Registering again must change nothing, or each event of that consumer would be counted
    // twice.
    tasks->registerHandlers();
    energy->registerHandlers();
    EXPECT_EQ(dispatcher->registrationCount(), 5);
    // A registration is identified by the consumer's address together with the operation's name.
    EXPECT_TRUE(dispatcher->isRegistered({tasks.get(), u"_onCreated"_s}));
    EXPECT_TRUE(dispatcher->isRegistered({tasks.get(), u"_onCompleted"_s}));
    EXPECT_TRUE(dispatcher->isRegistered({energy.get(), u"_onCheckIn"_s}));
}

TEST_F(AnalyticsConsumersTest, TwoCompletionsDispatchedBackToBack_CountTwo)
{
    const DateTime at = DateTime::local(2024, 3, 9, 10, 0);
    // The two dispatches overlap, as neither is waited on before both have started. If both
    // updates read the day at 0, each would write 1 and a completion would be lost, so the updates
    // must run one after the other.
    QCoro::Task<EventDispatchResult> first = dispatcher->dispatch(completed(at));
    QCoro::Task<EventDispatchResult> second = dispatcher->dispatch(completed(at.add(1min)));
    EXPECT_EQ(testing::waitFor(std::move(first)).handledCount(), 1);
    EXPECT_EQ(testing::waitFor(std::move(second)).handledCount(), 1);
    dispatch(created(at));
    const DailyMetric metric = metricOf(at);
    EXPECT_EQ(metric.tasksCompleted, 2);
    EXPECT_EQ(metric.tasksCreated, 1);
}

TEST_F(AnalyticsConsumersTest, FirstEventOfADay_IsOneChangeWithAScoreAndASaveTime)
{
    const DateTime at = DateTime::local(2024, 3, 9, 10, 0);
    // The day gains one completion; the 3 in the event is not added to the count.
    dispatch(HabitCompletedEvent({u"h1"_s, u"c1"_s, at, HabitCompletionLevel::standard, 3}));
    const DailyMetric metric = metricOf(at);
    EXPECT_EQ(metric.habitCompletions, 1);
    EXPECT_EQ(metric.tasksCompleted + metric.tasksCreated + metric.focusMinutes + metric.focusSessions, 0);
    // A third of the habit part over the empty day's 5.
    EXPECT_NEAR(metric.productivityScore, 10.0, 1e-9);
    EXPECT_TRUE(metric.updatedAt);
}

TEST_F(AnalyticsConsumersTest, AFocusSessionOf59Minutes59Seconds_Adds59MinutesAndOneSession)
{
    const DateTime at = DateTime::local(2024, 3, 9, 10, 0);
    // Whole minutes of the actual time count and not the planned 60: 59 + 25 gives 84. Rounding
    // up, or using the planned time, would give 85.
    dispatch(FocusSessionCompletedEvent({u"s1"_s, std::nullopt, 60min, 59min + 59s, at, 0}));
    dispatch(FocusSessionCompletedEvent({u"s2"_s, std::nullopt, 25min, 25min, at.add(1h), 0}));
    const DailyMetric metric = metricOf(at);
    EXPECT_EQ(metric.focusMinutes, 84);
    EXPECT_EQ(metric.focusSessions, 2);
}

TEST_F(AnalyticsConsumersTest, ACheckInWithoutSleep_ClearsTheDaysSleepAndSetsMoodAndEnergy)
{
    const DateTime at = DateTime::local(2024, 3, 9, 7, 30);
    dispatch(checkIn(at, 420, 4, 6, 7));
    DailyMetric metric = metricOf(at);
    EXPECT_EQ(metric.sleepMinutes, 420);
    EXPECT_EQ(metric.sleepQuality, 4);
    // The later check-in replaces the earlier one completely. Its missing sleep must not leave the
    // 420 minutes and quality 4 standing.
    dispatch(checkIn(at.add(1h), std::nullopt, std::nullopt, 8, 9));
    metric = metricOf(at);
    EXPECT_FALSE(metric.sleepMinutes);
    EXPECT_FALSE(metric.sleepQuality);
    EXPECT_EQ(metric.moodScore, 8);
    EXPECT_EQ(metric.energyScore, 9);
    // The cleared value stays in the stored map as an explicit null.
    EXPECT_TRUE(raw(u"metric:2024-03-09"_s)->toMap().value(u"sleepMinutes"_s).isNull());
}

TEST_F(AnalyticsConsumersTest, AnEventInUtc_FilesOnItsLocalDay)
{
    // 02:00 on 10 March in Tehran, 22:30 on the 9th in UTC.
    const DateTime at = DateTime::utc(2024, 3, 9, 22, 30);
    ASSERT_TRUE(at.isUtc());
    dispatch(completed(at));
    // The expected day depends on the zone the test runs in. At +03:30, 22:30 on the 9th becomes
    // 02:00 on the 10th; otherwise the test expects the 9th, as in UTC.
    const bool tehran = qEnvironmentVariable("TZ") == u"Asia/Tehran"_s;
    const QString key = tehran ? u"metric:2024-03-10"_s : u"metric:2024-03-09"_s;
    const std::optional<Value> stored = raw(key);
    ASSERT_TRUE(stored) << key.toStdString();
    // One record in the box, so the event was not filed under its UTC day as well.
    EXPECT_EQ(database->length(boxName()), 1);
    const DailyMetric metric = AnalyticsModel{stored->toMap()}.toEntity(clock->now());
    EXPECT_EQ(metric.tasksCompleted, 1);
    // The stored day is that local day's midnight.
    EXPECT_TRUE(metric.date.isAtSameMomentAs(DateTime::local(2024, 3, tehran ? 10 : 9)));
    // Read by the local day as well.
    ASSERT_EQ(repository->getMetrics(at.toLocal(), at.toLocal()).size(), 1);
}

TEST_F(AnalyticsConsumersTest, AFailedUpdate_IsTheDispatchsErrorAndLaterEventsStillCount)
{
    const DateTime at = DateTime::local(2024, 3, 9, 10, 0);
    failing->failingKeys.insert(u"metric:2024-03-09"_s);
    const EventDispatchResult result = dispatch(completed(at));
    // ASSERT stops the test here if the list is empty, before its first element is read.
    ASSERT_EQ(result.errors().size(), 1);
    EXPECT_EQ(result.errors()[0].handler.operation, u"_onCompleted"_s);
    // The refused key covers 9 March alone, so an event on the 10th goes through after the
    // failure.
    EXPECT_EQ(dispatch(completed(DateTime::local(2024, 3, 10, 10, 0))).errors().size(), 0);
    failing->failingKeys.clear();
    dispatch(completed(at));
    // Counts 1 and not 2: the failed completion is not kept and applied later.
    EXPECT_EQ(metricOf(at).tasksCompleted, 1);
}

TEST_F(AnalyticsConsumersTest, AConsumerThatIsGone_NoLongerCounts)
{
    const DateTime at = DateTime::local(2024, 3, 9, 10, 0);
    // Drops the fixture's reference without any call to unregister. Were the dispatcher keeping
    // the consumer alive, the completion would still be counted.
    tasks.reset();
    const EventDispatchResult result = dispatch(completed(at));
    // A consumer that is gone is passed over silently: the dispatch reports no error and no record
    // is created for the day.
    EXPECT_TRUE(result.errors().isEmpty());
    EXPECT_FALSE(repository->getMetric(at));
}

} // namespace
} // namespace vevuvi
