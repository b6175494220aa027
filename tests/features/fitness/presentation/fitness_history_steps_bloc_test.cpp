// The history machine (ranges, refreshes, superseded loads) and the steps machine over a fake
// port, settings and clock.
#include "features/fitness/presentation/fitness_analytics_bloc.h"
#include "features/fitness/presentation/fitness_history_bloc.h"
#include "features/fitness/presentation/fitness_steps_bloc.h"

#include "core/errors/core_error.h"
#include "core/shared/shared_future.h"
#include "features/fitness/domain/steps/step_tracking_coordinator.h"
#include "features/fitness/domain/usecases/ensure_fitness_settings.h"
#include "features/fitness/domain/usecases/save_fitness_settings.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fitness_repository_stub.h"
#include "support/step_counter_port_stub.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Answers each ranged activity read with one activity per read; a read may wait for a gate.
class HistoryRecords final : public testing::FitnessRepositoryStub {
public:
    // A failing read throws before it takes a gate, so the gates left in the list are kept for
    // later reads. Without a lower bound the answer falls on 1 January 2020.
    QCoro::Task<QList<FitnessActivity>> getActivities(QString userId, std::optional<DateTime> from,
                                                      std::optional<DateTime>) override
    {
        if (fail)
            throw StateError(u"closed"_s);
        // The gate leaves the list before the wait, so a read that overlaps this one gets the next
        // gate or runs straight through.
        std::optional<SharedFuture<void>> held;
        if (!gates.isEmpty())
            held = gates.takeFirst();
        if (held)
            co_await *held;
        // Noon of the first day in the range, so the date of the resulting day tells a test which
        // range was asked for.
        const DateTime start = from.value_or(DateTime::local(2020, 1, 1)).add(12h);
        co_return QList<FitnessActivity>{
            FitnessActivity{.id = u"a"_s, .userId = userId, .startedAt = start, .duration = 30min}};
    }
    QList<SharedFuture<void>> gates;
    bool fail = false;
};

class FitnessHistoryBlocTest : public ::testing::Test {
protected:
    void TearDown() override { bloc->close(); }
    void settle()
    {
        testing::pumpUntil([this] { return bloc->pendingEvents() == 0; });
    }
    // Must stay above bloc, whose initializer uses it: members are initialized in the order they
    // are declared.
    std::shared_ptr<HistoryRecords> records = std::make_shared<HistoryRecords>();
    std::shared_ptr<FitnessHistoryBloc> bloc = std::make_shared<FitnessHistoryBloc>(std::make_shared<GetFitnessHistory>(
        records, std::make_shared<testing::FakeClockService>(DateTime::local(2025, 3, 15, 10))));
};

TEST_F(FitnessHistoryBlocTest, ARangeChangeLoadsAgainAndARefreshKeepsTheDays)
{
    // Sent before any user is known, so it must not load and the status stays initial.
    bloc->add(FitnessHistoryRangeChanged{FitnessTimeRange::thirtyDays});
    settle();
    EXPECT_EQ(bloc->state().status, FitnessHistoryStatus::initial);

    bloc->add(FitnessHistoryStarted{u"u1"_s});
    settle();
    ASSERT_EQ(bloc->state().days.size(), 1);
    // From 16 December to 15 March is 16 + 31 + 28 + 15 = 90 days with both ends counted, so the
    // thirty-day change sent before the start had no effect.
    EXPECT_EQ(bloc->state().days[0].date, DateTime::local(2024, 12, 16));

    bloc->add(FitnessHistoryRangeChanged{FitnessTimeRange::thirtyDays});
    settle();
    EXPECT_EQ(bloc->state().range, FitnessTimeRange::thirtyDays);
    // Thirty days with today included: 15 in February from the 14th, and 15 in March.
    EXPECT_EQ(bloc->state().days[0].date, DateTime::local(2025, 2, 14));

    records->fail = true;
    bloc->add(FitnessHistoryRefreshed{});
    settle();
    EXPECT_EQ(bloc->state().status, FitnessHistoryStatus::failure);
    EXPECT_EQ(bloc->state().errorMessage, u"خواندن تاریخچه فعالیت بدنی ممکن نشد."_s);
    // The failed refresh reports its error but leaves the last loaded days in place.
    EXPECT_EQ(bloc->state().days.size(), 1);
}

TEST_F(FitnessHistoryBlocTest, ASupersededLoadIsDropped)
{
    bloc->add(FitnessHistoryStarted{u"u1"_s});
    settle();
    SharedFuture<void> slow;
    // Queued after the first load has finished, so the all-time read is the one that takes it.
    records->gates = {slow};
    bloc->add(FitnessHistoryRangeChanged{FitnessTimeRange::allTime});
    // Lets the all-time read start and take the gate. Without these turns the thirty-day read
    // might be the one held.
    testing::pumpTurns();
    bloc->add(FitnessHistoryRangeChanged{FitnessTimeRange::thirtyDays});
    // The slow load is still pending here, so settle() would not return; the ready status marks
    // the newer load as done.
    testing::pumpUntil([this] { return bloc->state().status == FitnessHistoryStatus::ready; });
    slow.complete();
    settle();
    EXPECT_EQ(bloc->state().range, FitnessTimeRange::thirtyDays);
    ASSERT_EQ(bloc->state().days.size(), 1);
    // The late answer would carry another date, so this shows that it did not replace the newer
    // days.
    EXPECT_EQ(bloc->state().days[0].date, DateTime::local(2025, 2, 14));
}

TEST(FitnessAnalyticsBlocTest, ASlowLoadOfAnotherRangeDoesNotOverwriteTheNewOne)
{
    auto records = std::make_shared<HistoryRecords>();
    auto bloc = std::make_shared<FitnessAnalyticsBloc>(std::make_shared<GetFitnessAnalytics>(
        records, std::make_shared<testing::FakeClockService>(DateTime::local(2025, 3, 15, 10))));
    auto settle = [&] { testing::pumpUntil([&] { return bloc->pendingEvents() == 0; }); };
    bloc->add(FitnessAnalyticsStarted{u"u1"_s});
    settle();
    ASSERT_TRUE(bloc->state().report.has_value());
    // The fake returns a single activity, so thirty entries mean the report also holds the days
    // without one.
    EXPECT_EQ(bloc->state().report->days.size(), 30);

    SharedFuture<void> slow;
    // As with the history machine, the one gate is for the ninety-day read and the next read runs
    // through.
    records->gates = {slow};
    bloc->add(FitnessAnalyticsRangeChanged{FitnessTimeRange::ninetyDays});
    testing::pumpTurns();
    bloc->add(FitnessAnalyticsRangeChanged{FitnessTimeRange::thirtyDays});
    testing::pumpUntil([&] { return bloc->state().status == FitnessAnalyticsStatus::ready; });
    slow.complete();
    settle();
    EXPECT_EQ(bloc->state().range, FitnessTimeRange::thirtyDays);
    // Checked again after the slow load was released: its ninety-day report must not replace this
    // one.
    EXPECT_EQ(bloc->state().report->days.size(), 30);

    records->fail = true;
    bloc->add(FitnessAnalyticsRefreshed{});
    settle();
    EXPECT_EQ(bloc->state().status, FitnessAnalyticsStatus::failure);
    EXPECT_EQ(bloc->state().errorMessage, u"محاسبه آمار فعالیت بدنی ممکن نشد."_s);
    // The failed refresh keeps the last report, and with it the state does not count as empty.
    EXPECT_TRUE(bloc->state().report.has_value());
    EXPECT_FALSE(bloc->state().isEmpty());
    EXPECT_EQ(bloc->state().selectedExercise(), std::nullopt);
    bloc->close();
}

// Other features' days: one mood a day, or a failed read.
class ScriptedLifeDays final : public FitnessLifeDataPort {
public:
    // asked is written after the failure check, so it holds the bounds of the last read that did
    // not fail. The answer is an empty list, which the test below still expects to lead to a
    // snapshot.
    QCoro::Task<QList<FitnessLifeDailyContext>> loadDailyContext(DateTime from, DateTime toExclusive, QString) override
    {
        if (fail)
            throw StateError(u"closed"_s);
        asked = {from, toExclusive};
        co_return QList<FitnessLifeDailyContext>{};
    }
    std::pair<DateTime, DateTime> asked;
    bool fail = false;
};

TEST(FitnessAnalyticsBlocTest, TheLifeSectionFollowsTheReportAndAFailedReadLeavesItOut)
{
    auto records = std::make_shared<HistoryRecords>();
    auto life = std::make_shared<ScriptedLifeDays>();
    // The second argument turns the life section on; the test above builds the machine without it.
    auto bloc = std::make_shared<FitnessAnalyticsBloc>(
        std::make_shared<GetFitnessAnalytics>(
            records, std::make_shared<testing::FakeClockService>(DateTime::local(2025, 3, 15, 10))),
        std::make_shared<GetFitnessLifeAnalytics>(life));
    auto settle = [&] { testing::pumpUntil([&] { return bloc->pendingEvents() == 0; }); };
    bloc->add(FitnessAnalyticsStarted{u"u1"_s});
    settle();
    EXPECT_TRUE(bloc->state().lifeSnapshot.has_value());
    // The upper bound is left out of the range, so midnight of 16 March takes in the whole of the
    // 15th: thirty days from 14 February.
    EXPECT_EQ(life->asked, std::make_pair(DateTime::local(2025, 2, 14), DateTime::local(2025, 3, 16)));
    life->fail = true;
    bloc->add(FitnessAnalyticsRefreshed{});
    settle();
    EXPECT_EQ(bloc->state().status, FitnessAnalyticsStatus::ready);
    EXPECT_TRUE(bloc->state().report.has_value());
    // An earlier snapshot must not outlive a failed read, while the report and the ready status do
    // not depend on it.
    EXPECT_FALSE(bloc->state().lifeSnapshot.has_value());
    bloc->close();
}

// Settings and step records kept in memory.
class StepsStore final : public testing::FitnessRepositoryStub {
public:
    QCoro::Task<std::optional<FitnessSettings>> getSettings(QString) override { co_return settings; }
    // Throws before assigning, so a failed save leaves the previous settings as they were.
    QCoro::Task<void> saveSettings(FitnessSettings s) override
    {
        if (failSave)
            throw StateError(u"closed"_s);
        settings = s;
        co_return;
    }
    // Ignores the user and the bounds and gives back all records, so a test stores just what the
    // machine may see.
    QCoro::Task<QList<StepDailyRecord>> getStepRecords(QString, std::optional<DateTime>,
                                                       std::optional<DateTime>) override
    {
        co_return QList<StepDailyRecord>(records);
    }
    // Matches the date exactly, so records must be stored with the same start of day that is asked
    // for.
    QCoro::Task<std::optional<StepDailyRecord>> getStepRecordForDay(QString, DateTime day) override
    {
        for (const auto &r : records) {
            if (r.date == day)
                co_return r;
        }
        co_return std::nullopt;
    }
    // Keeps one record per day: the old one for that date goes, and the new one is put in front.
    QCoro::Task<void> saveStepRecord(StepDailyRecord record) override
    {
        records.removeIf([&](const StepDailyRecord &r) { return r.date == record.date; });
        records.prepend(record);
        co_return;
    }
    std::optional<FitnessSettings> settings;
    QList<StepDailyRecord> records;
    bool failSave = false;
};

// Starts out unsupported and not tracking. A test that wants a working counter sets both fields
// before it sends the start event.
class CountingPort final : public testing::StepCounterPortStub {
public:
    QCoro::Task<StepCounterAvailability> availability() override { co_return answer; }
    // Tracking begins only when the counter is available, and the return value tells the caller
    // which way it went.
    QCoro::Task<bool> startTracking() override
    {
        tracking = answer == StepCounterAvailability::available;
        co_return tracking;
    }
    QCoro::Task<void> stopTracking() override
    {
        tracking = false;
        co_return;
    }
    QCoro::Task<bool> isTracking() override { co_return tracking; }
    StepCounterAvailability answer = StepCounterAvailability::unsupportedPlatform;
    bool tracking = false;
};

class FitnessStepsBlocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The permission callback grants whatever it is asked, so in these tests availability
        // alone decides whether counting is possible. The coordinator and the settings use cases
        // share one store.
        auto coordinator = std::make_shared<StepTrackingCoordinator>(StepTrackingCoordinator::Dependencies{
            .port = port,
            .repository = store,
            .clock = clock,
            .permission = [](bool) -> QCoro::Task<AppPermissionStatus> { co_return AppPermissionStatus::granted; }});
        bloc = std::make_shared<FitnessStepsBloc>(FitnessStepsBloc::Dependencies{
            coordinator, std::make_shared<EnsureFitnessSettings>(store, clock),
            std::make_shared<SaveFitnessSettings>(store), std::make_shared<StepTrendCalculator>(), clock});
    }
    void TearDown() override { bloc->close(); }
    void settle()
    {
        testing::pumpUntil([this] { return bloc->pendingEvents() == 0; });
    }
    // Covers events sent by the test. Readings from the port arrive by another way, so the live
    // test waits on the state instead.
    void send(FitnessStepsEvent event)
    {
        bloc->add(std::move(event));
        settle();
    }
    std::shared_ptr<CountingPort> port = std::make_shared<CountingPort>();
    std::shared_ptr<StepsStore> store = std::make_shared<StepsStore>();
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 10));
    std::shared_ptr<FitnessStepsBloc> bloc;
};

TEST_F(FitnessStepsBlocTest, AnUnsupportedCounterStillShowsTheSyncedHistory)
{
    const DateTime today = DateTime::local(2025, 6, 15);
    // Stored for the clock's own day, so it can appear as today's record without any counter.
    store->records = {StepDailyRecord{.userId = u"u1"_s, .date = today, .steps = 12000, .updatedAt = today}};
    send(FitnessStepsStarted{u"u1"_s});
    const auto &s = bloc->state();
    EXPECT_EQ(s.status, FitnessStepsStatus::unavailable);
    EXPECT_EQ(s.availability, StepCounterAvailability::unsupportedPlatform);
    EXPECT_FALSE(s.trackingEnabled);
    EXPECT_FALSE(bloc->isWatching());
    EXPECT_FALSE(s.isBusy);
    ASSERT_TRUE(s.today.has_value());
    EXPECT_EQ(s.today->steps, 12000);
    EXPECT_TRUE(s.hourlyHistory.isEmpty());
    // No goal has been set, so there is no progress to give, even with 12000 steps.
    EXPECT_EQ(s.goalProgress(), std::nullopt);

    // The baseline for the next events: asking for permission and turning tracking on must raise
    // no message here, while turning it off still confirms.
    const int token = bloc->state().messageToken;
    send(FitnessStepsPermissionRequested{});
    EXPECT_EQ(bloc->state().errorMessage, std::nullopt);
    send(FitnessStepsTrackingChanged{true});
    EXPECT_EQ(bloc->state().messageToken, token);
    send(FitnessStepsTrackingChanged{false});
    EXPECT_EQ(bloc->state().message, u"ثبت گام‌ها متوقف شد."_s);

    // After midnight a load shows no record for the new day.
    clock->setNow(DateTime::local(2025, 6, 16, 0, 10));
    send(FitnessStepsRefreshRequested{});
    EXPECT_EQ(bloc->state().today, std::nullopt);
}

TEST_F(FitnessStepsBlocTest, GoalsOutsideTheirRangeAreRefused)
{
    // Before the start there is no user to save for, so the event is ignored and raises no
    // message.
    send(FitnessStepsGoalChanged{5000});
    EXPECT_EQ(bloc->state().messageToken, 0);
    send(FitnessStepsStarted{u"u1"_s});
    struct Row {
        std::optional<int> goal;
        QString text;
        std::optional<int> stored;
    };
    // Both limits are allowed: 100 and 100000 are stored, 99 and 100001 are refused. No value
    // removes the goal and has its own message.
    const Row rows[] = {
        {99, u"هدف قدم باید بین ۱۰۰ تا ۱۰۰٬۰۰۰ باشد."_s, std::nullopt},
        {100001, u"هدف قدم باید بین ۱۰۰ تا ۱۰۰٬۰۰۰ باشد."_s, std::nullopt},
        {100, u"هدف قدم ذخیره شد."_s, 100},
        {100000, u"هدف قدم ذخیره شد."_s, 100000},
        {std::nullopt, u"هدف قدم حذف شد."_s, std::nullopt},
    };
    for (const Row &row : rows) {
        const int token = bloc->state().messageToken;
        // A refused goal must leave the one in force, so that case is checked against this value
        // and not against the row's stored field.
        const auto before = bloc->state().settings->personalStepGoal;
        send(FitnessStepsGoalChanged{row.goal});
        const auto &s = bloc->state();
        EXPECT_EQ(s.messageToken, token + 1) << row.goal.value_or(-1);
        // Reads the message if there is one and the error otherwise, so one column of texts serves
        // both outcomes.
        EXPECT_EQ(s.message.value_or(s.errorMessage.value_or(QString())), row.text);
        const bool refused = row.goal && (*row.goal < 100 || *row.goal > 100000);
        EXPECT_EQ(s.settings->personalStepGoal, refused ? before : row.stored);
        // Clears the text, so the next row cannot read a message left by this one.
        send(FitnessStepsMessageConsumed{});
    }
    store->failSave = true;
    send(FitnessStepsGoalChanged{8000});
    EXPECT_EQ(bloc->state().errorMessage, u"ذخیره هدف قدم انجام نشد."_s);
}

TEST_F(FitnessStepsBlocTest, LiveReadingsFoldIntoTodayWhileCounting)
{
    port->answer = StepCounterAvailability::available;
    // The port is already counting when the machine starts, and the machine has to pick that up
    // and watch the readings.
    port->tracking = true;
    send(FitnessStepsStarted{u"u1"_s});
    EXPECT_EQ(bloc->state().status, FitnessStepsStatus::ready);
    EXPECT_TRUE(bloc->state().trackingEnabled);
    EXPECT_TRUE(bloc->isWatching());

    const DateTime now = clock->now();
    // The first reading sets the starting point: its total of 5000 is not taken as steps of today.
    port->live.add(StepCounterReading{.sensorTotal = 5000, .recordedAt = now, .bootSessionId = u"b1"_s});
    // The reading may not have become an event yet, when settle() would return at once; waiting
    // for the record avoids that.
    testing::pumpUntil([this] { return bloc->state().today.has_value(); });
    settle();
    port->live.add(StepCounterReading{.sensorTotal = 5600, .recordedAt = now.add(1min), .bootSessionId = u"b1"_s});
    // 5600 - 5000 = 600 steps within the same boot session.
    testing::pumpUntil([this] { return bloc->state().today && bloc->state().today->steps == 600; });
    settle();
    // A stale reading changes nothing.
    port->live.add(StepCounterReading{.sensorTotal = 9000, .recordedAt = now, .bootSessionId = u"b1"_s});
    // Nothing should change, so there is no condition to wait for. Counted, the reading would have
    // added 9000 - 5600 = 3400 steps.
    testing::pumpTurns();
    settle();
    EXPECT_EQ(bloc->state().today->steps, 600);

    send(FitnessStepsTrackingChanged{false});
    // Turning tracking off also has to end the watch on the port's readings.
    EXPECT_FALSE(bloc->isWatching());
    EXPECT_EQ(bloc->state().message, u"ثبت گام‌ها متوقف شد."_s);
}

TEST(FitnessStepsStateQueries, HoursOfTodayAndTheGoal)
{
    const DateTime now = DateTime::local(2025, 6, 15, 9, 30);
    const DateTime today = DateTime::local(2025, 6, 15);
    FitnessStepsState state;
    // None of these may count at 09:30: the first is yesterday's, the second has no steps, and
    // hour 11 has not come yet.
    state.hourlyHistory = {{today.subtract(24h), 14, 500}, {today, 3, 0}, {today, 11, 900}};
    EXPECT_EQ(state.busiestHour(now), std::nullopt);
    EXPECT_EQ(state.busiestHourSteps(now), 0);
    state.today = StepDailyRecord{.userId = u"u1"_s, .date = today, .steps = 0};
    // Zero steps need no hours to explain them, so the details count as complete.
    EXPECT_TRUE(state.hourlyDetailsComplete(now));
    state.today->steps = 1200;
    // Hour 9 appears twice and must count once. That gives 600 + 500 = 1100 of 1200 steps, so the
    // details are incomplete. Added up, hour 9 would have 1000 and wrongly pass hour 8 as the
    // busiest.
    state.hourlyHistory = {{today, 8, 600}, {today, 9, 500}, {today, 9, 500}};
    EXPECT_FALSE(state.hourlyDetailsComplete(now));
    EXPECT_EQ(state.busiestHour(now), 8);
    EXPECT_EQ(state.stepsThisHour(now), 500);
    state.today->steps = 12000;
    FitnessSettings settings;
    settings.personalStepGoal = 10000;
    state.settings = settings;
    // 12000 of 10000 would be 1.2, so the progress is capped at 1.
    EXPECT_EQ(state.goalProgress(), 1.0);
}

} // namespace
} // namespace vevuvi
