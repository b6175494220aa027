// The insights machine on a fake clock and fake timers: the loaded ranges, superseded loads,
// the debounced refresh on other features' events, the export and a close during a load.
#include "features/analytics/presentation/analytics_bloc.h"

#include "core/events/event_bus.h"
#include "features/analytics/domain/completion_rate_calculator.h"
#include "features/analytics/domain/correlation_calculator.h"
#include "features/analytics/domain/insight_generator.h"
#include "features/analytics/domain/life_guidance_engine.h"
#include "features/analytics/domain/life_pattern_engine.h"
#include "features/analytics/domain/pearson_calculator.h"
#include "features/analytics/domain/trend_analyzer.h"
#include "features/analytics/domain/usecases/export_report.h"
#include "features/analytics/domain/usecases/get_basic_trend_summary.h"
#include "features/analytics/domain/usecases/get_life_trend_overview.h"
#include "features/analytics/domain/usecases/get_productivity_report.h"
#include "support/event_pump.h"
#include "support/fake_timer_source.h"

#include "../analytics_fixture.h"
#include "../domain/life_source_fakes.h"

#include <QCoro/QCoroTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Tasks whose every read waits while the gate is shut.
class GatedTasks final : public TaskRepository {
public:
    // Polled by waiting reads, so clearing it releases all of them, not just the first.
    bool shut = false;
    int reads = 0;

    QCoro::Task<QList<Task>> getTasks(TaskFilter) override
    {
        // Counted before the wait. A test can therefore pump until reads reaches a number and know
        // that so many loads are held inside the read.
        ++reads;
        // Waits in short real sleeps on the event loop, not on the fake timers, so advancing those
        // does not open the gate.
        while (shut)
            co_await QCoro::sleepFor(2ms);
        co_return QList<Task>{};
    }
    TaskWatch watchTasks(TaskFilter, TasksListener, ErrorListener) override { testing::unused(); }
    QCoro::Task<std::optional<Task>> getTaskById(QString) override { testing::unused(); }
    QCoro::Task<Task> createTask(Task) override { testing::unused(); }
    QCoro::Task<Task> updateTask(Task) override { testing::unused(); }
    QCoro::Task<void> deleteTask(QString) override { testing::unused(); }
    QCoro::Task<Task> reorderKanbanTask(TaskStatus, QString, double) override { testing::unused(); }
};

// An event told apart by its name alone: the payload is empty and typeName() is the same for every
// instance, so a test that varies the name tests the machine's choice by name.
class NamedEvent final : public DomainEvent {
public:
    explicit NamedEvent(QString name) : DomainEvent(u"test"_s, u"e1"_s, u"test"_s), _name(std::move(name)) {}
    QString name() const override { return _name; }
    ValueMap payload() const override { return {}; }
    QString typeName() const override { return u"NamedEvent"_s; }

private:
    QString _name;
};

// Builds the machine from real use cases over scripted sources, and records what it emits. Time
// has two sides here: the debounce runs on fake timers that a test advances, while coroutines and
// bus events need real turns of the event loop.
class AnalyticsBlocTest : public testing::AnalyticsFixture {
protected:
    void SetUp() override
    {
        // Set before the machine is built; the ranges the tests expect are counted back from this
        // moment.
        clock->setNow(DateTime::local(2025, 3, 10, 14));
        LifeSnapshotRepositories repositories = sources.repositories();
        // Puts the gated tasks in place of the scripted ones. The trend summary below gets the
        // same object, so one gate covers both.
        repositories.tasks = tasks;
        const auto pearson = std::make_shared<PearsonCalculator>();
        const auto trends = std::make_shared<TrendAnalyzer>();
        bloc = std::make_shared<AnalyticsBloc>(AnalyticsBloc::Dependencies{
            .getProductivityReport = std::make_shared<GetProductivityReport>(
                repository, std::make_shared<CompletionRateCalculator>(),
                std::make_shared<CorrelationCalculator>(*pearson), std::make_shared<InsightGenerator>(*trends),
                sources.focus, scores),
            .getBasicTrendSummary = std::make_shared<GetBasicTrendSummary>(tasks, sources.habits, sources.focus),
            .getLifeTrendOverview = std::make_shared<GetLifeTrendOverview>(GetLifeTrendOverview::Dependencies{
                .repositories = repositories,
                .patterns = std::make_shared<LifePatternEngine>(),
                .guidance = std::make_shared<LifeGuidanceEngine>(),
            }),
            .exportReport = std::make_shared<ExportReport>(),
            .clock = clock,
            .eventBus = bus,
            .timers = timers,
        });
        // Records every emission in order, so a test can see states that are already replaced by
        // the time it looks. readyFroms keeps the start of each ready range, which would show the
        // result of a superseded load.
        QObject::connect(bloc.get(), &StateMachineBase::changed, [this] {
            statuses.push_back(bloc->state().status);
            if (bloc->state().status == AnalyticsViewStatus::ready && bloc->state().from)
                readyFroms.push_back(*bloc->state().from);
        });
    }
    void TearDown() override
    {
        // The gate opens first because a waiting read would otherwise keep polling. After the
        // close, the turns let coroutines still under way run out while the fixture's members
        // exist.
        tasks->shut = false;
        bloc->close();
        testing::pumpTurns();
    }

    // For events that can finish. With the gate shut a load stays pending and settle() would run
    // to its limit, so those tests call bloc->add() themselves.
    void send(AnalyticsBlocEvent event)
    {
        bloc->add(std::move(event));
        settle();
    }
    void settle()
    {
        // ASSERT_TRUE needs a function that returns void, and a failure leaves settle() alone: the
        // test that called it goes on.
        ASSERT_TRUE(testing::pumpUntil([&] { return bloc->pendingEvents() == 0; }));
    }
    // Pumps turns so that the event reaches the machine, but does not move the fake timers. The
    // debounce it may have started is still waiting on return.
    void publish(const QString &name)
    {
        bus->publish(NamedEvent(name));
        testing::pumpTurns(5, 5);
    }
    // Each load emits loading once, so this counts loads since statuses was last cleared.
    int loads() const { return int(std::count(statuses.begin(), statuses.end(), AnalyticsViewStatus::loading)); }

    testing::ScriptedLifeSources sources;
    std::shared_ptr<GatedTasks> tasks = std::make_shared<GatedTasks>();
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<AnalyticsBloc> bloc;
    std::vector<AnalyticsViewStatus> statuses;
    std::vector<DateTime> readyFroms;
};

TEST_F(AnalyticsBlocTest, Started_LoadsTheDaysEndingNowAtTheSameClockTime)
{
    // Thirty days with today included, so the start is 29 days back: 10 March less 29 days is 9
    // February, still at 14:00.
    send(AnalyticsStarted{30});
    const AnalyticsState &s = bloc->state();
    EXPECT_EQ(statuses, (std::vector{AnalyticsViewStatus::loading, AnalyticsViewStatus::ready}));
    EXPECT_EQ(s.from, DateTime::local(2025, 2, 9, 14));
    EXPECT_EQ(s.to, DateTime::local(2025, 3, 10, 14));
    ASSERT_TRUE(s.basicSummary && s.lifeOverview && s.report);
    // The summary covers seven days ending today, 4 to 10 March, although 30 were asked for.
    EXPECT_EQ(s.basicSummary->from, DateTime::local(2025, 3, 4));
    EXPECT_EQ(s.lifeOverview->days.size(), 30);
    // The days of the overview begin at midnight, while the range in the state keeps its clock
    // time.
    EXPECT_EQ(s.lifeOverview->days.front().date, DateTime::local(2025, 2, 9));
    EXPECT_FALSE(s.failure.has_value());
}

TEST_F(AnalyticsBlocTest, RefreshBeforeAnyLoad_SixDaysBackThroughNow)
{
    // No range is held yet, so the refresh has to make one of its own: seven days, today included.
    send(AnalyticsRefreshRequested{});
    EXPECT_EQ(bloc->state().status, AnalyticsViewStatus::ready);
    EXPECT_EQ(bloc->state().from, DateTime::local(2025, 3, 4, 14));
    EXPECT_EQ(bloc->state().to, DateTime::local(2025, 3, 10, 14));
}

TEST_F(AnalyticsBlocTest, TwoQuickRangeChanges_OnlyTheSecondEmitsItsResults)
{
    tasks->shut = true;
    bloc->add(AnalyticsRangeChanged{DateTime::local(2025, 1, 1), DateTime::local(2025, 1, 31)});
    bloc->add(AnalyticsRangeChanged{DateTime::local(2025, 3, 1), DateTime::local(2025, 3, 7)});
    // Two reads while the gate is shut mean that the second load did not wait behind the first.
    // Both are then released together, which gives the older one every chance to emit its results.
    ASSERT_TRUE(testing::pumpUntil([&] { return tasks->reads == 2; }));
    tasks->shut = false;
    settle();
    // Checked over the whole run, because the final state alone would not show January passing
    // through before March.
    EXPECT_EQ(readyFroms, (std::vector{DateTime::local(2025, 3, 1)}));
    EXPECT_EQ(bloc->state().from, DateTime::local(2025, 3, 1));
    EXPECT_EQ(bloc->state().to, DateTime::local(2025, 3, 7));
    EXPECT_EQ(bloc->state().lifeOverview->days.size(), 7);
}

TEST_F(AnalyticsBlocTest, AppEvents_DebouncedByPrefixIgnoredBeforeTheFirstSummary)
{
    // Nothing has been loaded, so the event must not even start a timer; a timer that fired
    // without effect would still be counted.
    publish(u"task.completed"_s);
    timers->advance(1s);
    EXPECT_EQ(timers->startedCount(), 0u);

    send(AnalyticsStarted{7});
    ASSERT_EQ(loads(), 1);
    publish(u"task.completed"_s);
    timers->advance(100ms);
    // Restarts the wait. The next 179 ms end 279 ms after the first event, past its 180, yet
    // nothing loads; one more millisecond completes 180 from the second event.
    publish(u"task.completed"_s);
    timers->advance(179ms);
    settle();
    EXPECT_EQ(loads(), 1);
    timers->advance(1ms);
    settle();
    EXPECT_EQ(loads(), 2);
    EXPECT_EQ(bloc->state().status, AnalyticsViewStatus::ready);

    publish(u"settings.changed"_s);
    // Begins like task.completed but lacks the dot, so a match on the bare word would wrongly
    // reload here.
    publish(u"tasks"_s);
    timers->advance(1s);
    settle();
    EXPECT_EQ(loads(), 2);
    publish(u"budget.transaction_saved"_s);
    timers->advance(180ms);
    settle();
    EXPECT_EQ(loads(), 3);
}

TEST_F(AnalyticsBlocTest, EventDuringALoad_ExactlyOneRefreshAfterIt)
{
    // A full load first, since events before the first summary are ignored.
    send(AnalyticsStarted{7});
    tasks->shut = true;
    bloc->add(AnalyticsRefreshRequested{});
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == AnalyticsViewStatus::loading; }));
    // Two events, each given its full 180 ms, so two refreshes fall due while the load is held.
    // Neither may start now, and together they have to lead to one.
    publish(u"habit.completed"_s);
    timers->advance(180ms);
    publish(u"focus_session.completed"_s);
    timers->advance(180ms);
    EXPECT_EQ(loads(), 2);
    tasks->shut = false;
    ASSERT_TRUE(testing::pumpUntil([&] { return loads() == 3 && bloc->state().status == AnalyticsViewStatus::ready; }));
    // More turns after the third load, to give a fourth the chance to appear.
    testing::pumpTurns();
    EXPECT_EQ(loads(), 3);
}

TEST_F(AnalyticsBlocTest, Export_NothingWithoutAReportThenExportingAndReadyWithTheText)
{
    send(AnalyticsExportRequested{});
    // Without a report the request emits no state at all, not even a failure.
    EXPECT_TRUE(statuses.empty());

    send(AnalyticsStarted{7});
    // Drops the states of the load, so that the comparison below sees the export alone.
    statuses.clear();
    send(AnalyticsExportRequested{});
    EXPECT_EQ(statuses, (std::vector{AnalyticsViewStatus::exporting, AnalyticsViewStatus::ready}));
    ASSERT_TRUE(bloc->state().exportedJson.has_value());
    EXPECT_EQ(*bloc->state().exportedJson, ExportReport().call(*bloc->state().report));
    // The text belongs to the report it was made from, so a reload has to drop it.
    send(AnalyticsRefreshRequested{});
    EXPECT_FALSE(bloc->state().exportedJson.has_value());
}

TEST_F(AnalyticsBlocTest, ClosedDuringALoad_NothingMore)
{
    tasks->shut = true;
    bloc->add(AnalyticsStarted{7});
    // Makes sure that the load is inside its read before the close. Closing earlier could stop it
    // before it began, and nothing would be tested.
    ASSERT_TRUE(testing::pumpUntil([&] { return tasks->reads == 1; }));
    // TearDown() closes the machine again, so close() has to accept a second call.
    bloc->close();
    tasks->shut = false;
    testing::pumpTurns();
    // The loading state came before the close. The released read still finishes, but its result
    // must not reach the state.
    EXPECT_EQ(statuses, (std::vector{AnalyticsViewStatus::loading}));
    EXPECT_FALSE(bloc->state().basicSummary.has_value());
}

} // namespace
} // namespace vevuvi
