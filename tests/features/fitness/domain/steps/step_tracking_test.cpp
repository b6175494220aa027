// The daily accumulator, the tracking coordinator over a scripted port and store, the trend
// summary and its sentences, and the unsupported platform binding.
#include "features/fitness/domain/step_counter_account_coordinator.h"
#include "features/fitness/domain/steps/step_daily_accumulator.h"
#include "features/fitness/domain/steps/step_tracking_coordinator.h"
#include "features/fitness/domain/steps/step_trend_calculator.h"
#include "features/fitness/presentation/step_trend_texts.h"

#include "support/fake_clock.h"
#include "support/fitness_repository_stub.h"
#include "support/step_counter_port_stub.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::wait;

// Leaves the reading's steps and date unset. Tests that need a platform count or another day
// assign them afterwards.
StepCounterReading totalReading(qint64 total, std::optional<QString> boot, const DateTime &at)
{
    return StepCounterReading{.sensorTotal = total, .recordedAt = at, .bootSessionId = std::move(boot)};
}

TEST(StepDailyAccumulatorTest, CountsRisesWithinABootAndKeepsTheDayAcrossReboots)
{
    struct Row {
        qint64 total;
        std::optional<QString> boot;
        qint64 steps;
        qint64 baseline;
    };
    // Each row builds on the record left by the one before. 5600 - 5000 adds 600. The drop to 5500
    // adds nothing but becomes the new total, so 5700 adds 200, not 100. Boot b2 starts a new
    // baseline at 120 and adds no steps, then 300 adds 180 for 980. Without a boot id, 50 is again
    // a new baseline, and 80 adds 30 for 1010.
    const Row rows[] = {
        {5000, u"b1"_s, 0, 5000},
        {5600, u"b1"_s, 600, 5000},
        {5500, u"b1"_s, 600, 5000},
        {5700, u" b1 "_s, 800, 5000},
        {120, u"b2"_s, 800, 120},
        {300, u"b2"_s, 980, 120},
        // No boot id on a record with one is a new boot and clears it.
        {50, std::nullopt, 980, 50},
        {80, std::nullopt, 1010, 50},
    };
    const DateTime day = DateTime::local(2025, 3, 15);
    // Empty for the first row, which is why 5000 counts as the baseline and not as 5000 steps.
    std::optional<StepDailyRecord> record;
    for (const Row &row : rows) {
        record = StepDailyAccumulator().accumulate(day, record, totalReading(row.total, row.boot, day.add(9h)),
                                                   day.add(9h), u"u1"_s);
        EXPECT_EQ(record->steps, row.steps) << row.total;
        EXPECT_EQ(record->sensorBaseline, row.baseline) << row.total;
        EXPECT_EQ(record->sensorTotal, row.total);
        // Boot ids are trimmed before they are compared and stored. Otherwise " b1 " would look
        // like a reboot and the 200 steps of that row would be lost.
        EXPECT_EQ(record->bootSessionId, row.boot ? std::optional(row.boot->trimmed()) : std::nullopt);
    }
}

TEST(StepDailyAccumulatorTest, APlatformCountWinsAndOddTotalsAreMended)
{
    const DateTime day = DateTime::local(2025, 3, 15);
    const StepDailyRecord stored{.userId = u"u1"_s,
                                 .date = day,
                                 .steps = 9000,
                                 .sensorBaseline = 100,
                                 .sensorTotal = 9100,
                                 .bootSessionId = u"b1"_s};
    auto reading = totalReading(9200, u"b1"_s, day.add(10h));
    // The sensor alone would add 9200 - 9100 = 100 to the stored 9000. A count from the platform
    // replaces the sum even when it is lower, and the baseline stays as it was.
    reading.steps = 4321;
    const auto counted = StepDailyAccumulator().accumulate(day, stored, reading, day.add(10h), u"u1"_s);
    EXPECT_EQ(counted.steps, 4321);
    EXPECT_EQ(counted.sensorBaseline, 100);

    // A negative total is stored as 0 and a boot id of blanks as none.
    const auto negative =
        StepDailyAccumulator().accumulate(day, std::nullopt, totalReading(-5, u"  "_s, day), day, u"u1"_s);
    EXPECT_EQ(negative.sensorTotal, 0);
    EXPECT_EQ(negative.bootSessionId, std::nullopt);

    // A record of another day starts the reading's day afresh.
    auto yesterday = totalReading(9300, u"b1"_s, day);
    // The reading's own date decides the day, over both its recording time and the day passed in.
    // 22:00 on the 14th becomes midnight of the 14th. The total of 9300 is above the stored 9100,
    // yet it adds nothing because that record belongs to the 15th.
    yesterday.date = day.add(-2h);
    const auto other = StepDailyAccumulator().accumulate(day, stored, yesterday, day, u"u1"_s);
    EXPECT_EQ(other.date, DateTime::local(2025, 3, 14));
    EXPECT_EQ(other.steps, 0);
}

// A port whose answers a test sets.
class ScriptedStepPort final : public testing::StepCounterPortStub {
public:
    QCoro::Task<StepCounterAvailability> availability() override { co_return answer; }
    QCoro::Task<std::optional<StepCounterReading>> readCurrent() override { co_return current; }
    QCoro::Task<QList<StepCounterDailySnapshot>> readHistory(int days) override
    {
        historyDays = days;
        co_return QList<StepCounterDailySnapshot>(daily);
    }
    QCoro::Task<bool> startTracking() override
    {
        // Also what isTracking() is derived from, so one start makes this port report tracking
        // from then on.
        ++starts;
        co_return true;
    }
    QCoro::Task<void> bindUser(std::optional<QString> userId) override
    {
        // Thrown before the id is recorded, so a failed bind leaves no entry in bound.
        if (throwOnBind)
            throw std::runtime_error("bind");
        bound.append(userId);
        co_return;
    }
    QCoro::Task<bool> isTracking() override { co_return starts > 0; }

    StepCounterAvailability answer = StepCounterAvailability::available;
    std::optional<StepCounterReading> current;
    QList<StepCounterDailySnapshot> daily;
    // One entry per successful bind, in call order. An empty entry means the port was told that
    // there is no user.
    QList<std::optional<QString>> bound;
    int historyDays = 0;
    int starts = 0;
    bool throwOnBind = false;
};

// Keeps step records by day, merging as the store does: a later stamp wins.
class StepRecordStore final : public testing::FitnessRepositoryStub {
public:
    // The user is ignored, so a store holds one user's records. The lookup needs exactly the date
    // a record was saved under, which the coordinator keeps at local midnight.
    QCoro::Task<std::optional<StepDailyRecord>> getStepRecordForDay(QString, DateTime day) override
    {
        const auto it = records.constFind(day);
        co_return it == records.cend() ? std::nullopt : std::optional(*it);
    }
    QCoro::Task<void> saveStepRecord(StepDailyRecord record) override
    {
        const auto it = records.constFind(record.date);
        // An equal stamp also overwrites; an older one is dropped without an error. The stamp
        // given to a record therefore decides whether later readings can still be saved.
        if (it == records.cend() || !record.updatedAt.isBefore(it->updatedAt))
            records.insert(record.date, record);
        co_return;
    }
    QCoro::Task<QList<StepDailyRecord>> getStepRecords(QString, std::optional<DateTime> from,
                                                       std::optional<DateTime> to) override
    {
        // The bounds are only noted for the test to inspect. All the records are returned, in the
        // unspecified order of a hash.
        window = {from, to};
        co_return QList<StepDailyRecord>(records.values());
    }
    QHash<DateTime, StepDailyRecord> records;
    std::pair<std::optional<DateTime>, std::optional<DateTime>> window;
};

class StepTrackingCoordinatorTest : public ::testing::Test {
protected:
    // Each call builds a new coordinator over the same port, store and clock, so state kept in
    // those carries over. The permission callback captures the fixture and reads the current value
    // when it is called, so a test may change permission between two calls.
    StepTrackingCoordinator coordinator()
    {
        return StepTrackingCoordinator({.port = port,
                                        .repository = store,
                                        .clock = clock,
                                        .permission = [this](bool request) -> QCoro::Task<AppPermissionStatus> {
                                            // True when the caller wants the user to be asked,
                                            // false for a mere check. The list keeps the order of
                                            // the calls.
                                            asked.append(request);
                                            co_return permission;
                                        }});
    }
    std::shared_ptr<ScriptedStepPort> port = std::make_shared<ScriptedStepPort>();
    std::shared_ptr<StepRecordStore> store = std::make_shared<StepRecordStore>();
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 3, 20, 12));
    AppPermissionStatus permission = AppPermissionStatus::granted;
    QList<bool> asked;
};

TEST_F(StepTrackingCoordinatorTest, AvailabilityIsDecidedByThePermission)
{
    struct Row {
        StepCounterAvailability platform;
        AppPermissionStatus permission;
        StepCounterAvailability expected;
    };
    using A = StepCounterAvailability;
    using P = AppPermissionStatus;
    // A platform without a usable sensor keeps its own answer whatever the permission. A denial
    // from the platform is overruled by a granted permission. Limited and not required count as
    // granted. Permanently denied and restricted give denied, while denied and unsupported give
    // required.
    const Row rows[] = {
        {A::unsupportedPlatform, P::granted, A::unsupportedPlatform},
        {A::sensorUnavailable, P::granted, A::sensorUnavailable},
        {A::unavailable, P::granted, A::unavailable},
        {A::permissionDenied, P::granted, A::available},
        {A::available, P::limited, A::available},
        {A::available, P::notRequired, A::available},
        {A::available, P::permanentlyDenied, A::permissionDenied},
        {A::available, P::restricted, A::permissionDenied},
        {A::available, P::denied, A::permissionRequired},
        {A::available, P::unsupported, A::permissionRequired},
    };
    // The same coordinator serves all the rows, so the answers must be worked out anew and not
    // kept from an earlier call.
    auto c = coordinator();
    for (const Row &row : rows) {
        port->answer = row.platform;
        permission = row.permission;
        EXPECT_EQ(wait(c.availability()), row.expected)
            << enumName(row.platform).toStdString() << " " << enumName(row.permission).toStdString();
    }
    // The availability checks above went through the callback too, so their entries have to go
    // before the order of the next two calls is checked.
    asked.clear();
    port->answer = A::available;
    permission = P::denied;
    EXPECT_FALSE(wait(c.enableTracking()));
    EXPECT_FALSE(wait(c.resumeTracking()));
    // Enabling may prompt the user, resuming must not. With the permission denied, neither gets as
    // far as starting the port.
    EXPECT_EQ(asked, (QList<bool>{true, false}));
    EXPECT_EQ(port->starts, 0);
}

TEST_F(StepTrackingCoordinatorTest, ReadingsFoldIntoTheirDayWithAStampNoLaterThanAMinuteAhead)
{
    auto c = coordinator();
    const DateTime now = clock->now();
    const DateTime today = DateTime::local(2025, 3, 20);

    // A reading ten minutes ahead is stamped with now. If 12:10 were kept, the store would treat
    // the next readings, at 12:00:30 and 12:01, as older and drop them.
    const auto far = wait(c.applyReading(u"u1"_s, totalReading(5000, u"b1"_s, now.add(10min))));
    EXPECT_EQ(far.updatedAt, now);
    const auto near = wait(c.applyReading(u"u1"_s, totalReading(5600, u"b1"_s, now.add(30s))));
    EXPECT_EQ(near.updatedAt, now.add(30s));
    EXPECT_EQ(near.steps, 600);
    // Exactly 60 seconds ahead is still accepted, so the limit is inclusive.
    EXPECT_EQ(wait(c.applyReading(u"u1"_s, totalReading(5700, u"b1"_s, now.add(60s)))).updatedAt, now.add(60s));

    auto yesterday = totalReading(100, u"b1"_s, now);
    // Recorded now but dated 22:00 the evening before, so it is filed under midnight of the 19th.
    yesterday.date = DateTime::local(2025, 3, 19, 22);
    wait(c.applyReading(u"u1"_s, yesterday));
    // Today's 700 is 5700 - 5000. The low total of 100 in yesterday's reading did not touch it.
    EXPECT_EQ(store->records.value(today).steps, 700);
    EXPECT_TRUE(store->records.contains(DateTime::local(2025, 3, 19)));
}

TEST_F(StepTrackingCoordinatorTest, HistoryCoversThreeHundredSeventyCalendarDays)
{
    auto c = coordinator();
    wait(c.history(u"u1"_s));
    // From 16 March 2024 to 16 March 2025 is 365 days, and four more reach the 20th. Counting both
    // ends gives 370.
    EXPECT_EQ(store->window.first, DateTime::local(2024, 3, 16));
    // The range includes its upper end, so it stops at the last microsecond of today and keeps
    // midnight of the next day out.
    EXPECT_EQ(store->window.second, DateTime::local(2025, 3, 21).subtract(1us));
}

TEST_F(StepTrackingCoordinatorTest, ThePlatformHistoryReplacesOnlyOlderRecords)
{
    const DateTime d18 = DateTime::local(2025, 3, 18);
    const DateTime d19 = DateTime::local(2025, 3, 19);
    // Both days hold the same count, and only the stamps differ against the platform's. For the
    // 18th the stored 23:00 is later than 10:00 and the record stays. For the 19th the platform's
    // 22:00 is later than 20:00 and its count wins, although it is lower.
    store->records.insert(d18, {.userId = u"u1"_s,
                                .date = d18,
                                .steps = 8000,
                                .sensorBaseline = 10,
                                .sensorTotal = 8010,
                                .bootSessionId = u"b1"_s,
                                .updatedAt = d18.add(23h)});
    store->records.insert(d19, {.userId = u"u1"_s,
                                .date = d19,
                                .steps = 8000,
                                .sensorBaseline = 10,
                                .sensorTotal = 8010,
                                .bootSessionId = u"b1"_s,
                                .updatedAt = d19.add(20h)});
    port->daily = {{.date = d18, .steps = 100, .updatedAt = d18.add(10h)},
                   {.date = d19, .steps = 5000, .updatedAt = d19.add(22h)}};
    auto c = coordinator();
    wait(c.syncNativeHistory(u"u1"_s));
    // The platform is asked for the same number of days that history() covers.
    EXPECT_EQ(port->historyDays, 370);
    EXPECT_EQ(store->records.value(d18).steps, 8000);
    const auto lowered = store->records.value(d19);
    EXPECT_EQ(lowered.steps, 5000);
    // The snapshot carries no sensor values, so the stored ones must be kept. Without the total of
    // 8010 and the boot id, the next reading of that day would count as a new baseline and its
    // rise would be lost.
    EXPECT_EQ(lowered.sensorBaseline, 10);
    EXPECT_EQ(lowered.sensorTotal, 8010);
    EXPECT_EQ(lowered.bootSessionId, u"b1"_s);
}

TEST(StepCounterAccountCoordinatorTest, BindsTheTrimmedIdAndNeverFails)
{
    auto port = std::make_shared<ScriptedStepPort>();
    StepCounterAccountCoordinator accounts(port);
    wait(accounts.activate(u"  u-1 "_s));
    wait(accounts.activate(u"   "_s));
    wait(accounts.activate(std::nullopt));
    // A blank id and no id both unbind. The second one is passed on as well, even though nobody
    // was bound by then.
    EXPECT_EQ(port->bound, (QList<std::optional<QString>>{u"u-1"_s, std::nullopt, std::nullopt}));
    port->throwOnBind = true;
    // The port throws while binding, and the coordinator has to swallow it so that switching
    // accounts goes on. wait() would otherwise rethrow it here.
    EXPECT_NO_THROW(wait(accounts.activate(u"u-2"_s)));
}

TEST(UnsupportedStepCounterAdapterTest, HasNoDataAndItsWatchEndsOnTheNextTurn)
{
    const auto port = StepCounterPlatformFactory::create();
    // Both calls must give the same shared instance, not merely two adapters that behave alike.
    EXPECT_EQ(port, StepCounterPlatformFactory::create());
    EXPECT_EQ(wait(port->availability()), StepCounterAvailability::unsupportedPlatform);
    EXPECT_EQ(wait(port->readCurrent()), std::nullopt);
    EXPECT_TRUE(wait(port->readHistory(370)).isEmpty());
    EXPECT_TRUE(wait(port->readHourlyHistory(56)).isEmpty());
    EXPECT_FALSE(wait(port->startTracking()));
    EXPECT_FALSE(wait(port->isTracking()));

    int readings = 0;
    bool done = false;
    const Subscription subscription =
        port->watch([&](const StepCounterReading &) { ++readings; }, [&] { done = true; });
    // The end must not be reported from inside watch(), because the caller does not hold its
    // subscription until that call has returned.
    EXPECT_FALSE(done);
    QEventLoop loop;
    // Ends the loop after a single turn. The timer is set up after watch(), so the end has to be
    // delivered within that turn.
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(done);
    EXPECT_EQ(readings, 0);
}

// A record with just a day and a count. It has no sensor values or stamp, so the trend results
// below rest on those two fields.
StepDailyRecord trendRecord(const DateTime &day, qint64 steps)
{
    return StepDailyRecord{.userId = u"u1"_s, .date = day, .steps = steps};
}

TEST(StepTrendCalculatorTest, AveragesCountRecordedCalendarDaysBeforeToday)
{
    const DateTime now = DateTime::local(2025, 6, 15, 10);
    struct Row {
        const char *name;
        QList<StepDailyRecord> records;
        std::optional<qint64> seven;
        std::optional<qint64> thirty;
    };
    // The divisor is the number of recorded days in the window, not 7 or 30. A recorded zero
    // counts: (1000 + 2000 + 0) / 3 = 1000. Halves round up: 2003 / 2 = 1001.5 gives 1002. 8 June
    // is seven days back and is the only one in the short window, while the long one averages (700
    // + 8000) / 2 = 4350. Today's record is left out of both.
    const Row rows[] = {
        {"none before today", {trendRecord(DateTime::local(2025, 6, 15), 500)}, std::nullopt, std::nullopt},
        {"zero in the divisor",
         {trendRecord(DateTime::local(2025, 6, 14), 1000), trendRecord(DateTime::local(2025, 6, 13), 2000),
          trendRecord(DateTime::local(2025, 6, 12), 0)},
         1000,
         1000},
        {"half away from zero",
         {trendRecord(DateTime::local(2025, 6, 14), 1001), trendRecord(DateTime::local(2025, 6, 13), 1002)},
         1002,
         1002},
        {"seven days back is in, eight is out",
         {trendRecord(DateTime::local(2025, 6, 8), 700), trendRecord(DateTime::local(2025, 6, 7), 8000)},
         700,
         4350},
    };
    for (const Row &row : rows) {
        const auto summary = StepTrendCalculator().calculate(row.records, {}, now);
        EXPECT_EQ(summary.sevenDayAverage, row.seven) << row.name;
        EXPECT_EQ(summary.thirtyDayAverage, row.thirty) << row.name;
    }
    // Unlike the averages, the best day may be today: 901 on the 15th beats 900 on the 14th.
    const auto best = StepTrendCalculator().calculate(
        {trendRecord(DateTime::local(2025, 6, 14), 900), trendRecord(DateTime::local(2025, 6, 15), 901)}, {}, now);
    EXPECT_EQ(best.bestDay, DateTime::local(2025, 6, 15));
    EXPECT_EQ(best.bestDaySteps, 901);
    // A day of zero steps does not qualify, so there is no best day, rather than one with the
    // count 0.
    EXPECT_EQ(StepTrendCalculator().calculate({trendRecord(DateTime::local(2025, 6, 14), 0)}, {}, now).bestDay,
              std::nullopt);
}

// Sunday 15 June 2025, 10:00; the compared days are the Sundays before it.
class StepSameTimeTest : public ::testing::Test {
protected:
    // Adds a day whose hours sum to its record, which makes it complete. Hour 9 lies before the
    // compared time and hour 15 after it, so just byTen should enter the same-time average.
    void day(const DateTime &date, qint64 byTen, qint64 after)
    {
        records.append(trendRecord(date, byTen + after));
        hourly.append({date, 9, byTen});
        hourly.append({date, 15, after});
    }
    StepTrendSummary run() { return StepTrendCalculator().calculate(records, hourly, now); }
    // The current hour, 10, has begun and counts in full for today; from hour 11 on, entries are
    // left out.
    const DateTime now = DateTime::local(2025, 6, 15, 10, 20);
    const DateTime today = DateTime::local(2025, 6, 15);
    QList<StepDailyRecord> records;
    QList<StepCounterHourlySnapshot> hourly;
};

TEST_F(StepSameTimeTest, ComparesTodayWithCompleteSameWeekdays)
{
    // Up to this time of day the two Sundays have 1000 and 3000 steps, so the usual count is 2000.
    // The later 500 and 10 must not enter it.
    day(DateTime::local(2025, 6, 8), 1000, 500);
    day(DateTime::local(2025, 6, 1), 3000, 10);
    // Not the same weekday, and one whose hours fall short of its record.
    day(DateTime::local(2025, 6, 14), 9000, 0);
    // A Sunday as well, but its hours give 5 of 99999 steps. Its hourly data is incomplete, and
    // counting it would pull the average down.
    records.append(trendRecord(DateTime::local(2025, 5, 25), 99999));
    hourly.append({DateTime::local(2025, 5, 25), 8, 5});
    records.append(trendRecord(today, 2200));
    // Hours 8 and 10 give 2000 + 200 = 2200, which matches today's record and makes today
    // comparable. The 7777 of hour 11 lie ahead of now and are not counted.
    hourly.append({today, 8, 2000});
    hourly.append({today, 10, 200});
    hourly.append({today, 11, 7777});
    // Hours outside the day's table are skipped.
    hourly.append({today, 24, 50000});
    hourly.append({today, -1, 50000});

    const auto summary = run();
    EXPECT_EQ(summary.todaySoFar, 2200);
    EXPECT_EQ(summary.sameTimeAverage, 2000);
    EXPECT_EQ(summary.comparisonDays, 2);
    const auto comparison = stepTrendComparison(summary);
    EXPECT_EQ(comparison.tone, StepTrendTone::rising);
    // 2200 / 2000 = 1.1, hence ten percent more. With just two compared days the sentence also
    // says that the data is limited.
    EXPECT_EQ(
        comparison.sentence,
        u"تا این ساعت حدود ۱۰٪ بیشتر از الگوی معمول خودت حرکت داشته‌ای؛ بر پایه ۲ روز مشابه • داده محدود."_s);
    EXPECT_EQ(comparison.lastLine, u"تا این ساعت: ۲۲۰۰ قدم • معمول خودت: ۲۰۰۰ قدم"_s);
}

TEST_F(StepSameTimeTest, AnIncompleteTodayOrOneDayGivesNoUsualCount)
{
    day(DateTime::local(2025, 6, 8), 1000, 500);
    records.append(trendRecord(today, 2200));
    hourly.append({today, 8, 2200});
    auto one = run();
    // One comparable day is reported in the count but is not enough for an average.
    EXPECT_EQ(one.sameTimeAverage, std::nullopt);
    EXPECT_EQ(one.comparisonDays, 1);

    // Two days qualify, but today's hours (2200) fall short of its record.
    day(DateTime::local(2025, 6, 1), 3000, 10);
    // The second record is today's, since day() had added 8 June first. Raising it to 3000 leaves
    // the 2200 hourly steps short of it.
    records[1] = trendRecord(today, 3000);
    const auto incomplete = run();
    EXPECT_EQ(incomplete.sameTimeAverage, std::nullopt);
    // An incomplete today sets the count to 0 although two Sundays qualify, so no comparison is
    // hinted at.
    EXPECT_EQ(incomplete.comparisonDays, 0);
    const auto comparison = stepTrendComparison(incomplete);
    // Without a usual count there is no ratio and no last line, and the sentence asks for more
    // days instead.
    EXPECT_EQ(comparison.ratio, std::nullopt);
    EXPECT_EQ(comparison.lastLine, std::nullopt);
    EXPECT_EQ(
        comparison.sentence,
        u"برای مقایسه‌ی منصفانه، هنوز چند روز مشابه دیگر لازم است. با ثبت بیشتر، این بخش خودش کامل می‌شود."_s);
}

TEST(StepTrendComparisonTest, ToneFollowsTheRatioAndTheSentenceTheRoundedPercent)
{
    struct Row {
        qint64 today;
        std::optional<qint64> usual;
        int days;
        StepTrendTone tone;
        QString sentence;
    };
    // 1900 / 2000 is five percent below and counts as balanced. 10840 / 10000 = 1.084 already has
    // the rising tone, but it rounds to 8 percent and the sentence still says close to usual. 700
    // / 1000 is 30 percent less and calm. A usual count of 0 allows no ratio, so it reads like too
    // few days. The note on limited data appears with two days and not with four or five.
    const Row rows[] = {
        {1900, 2000, 2, StepTrendTone::balanced,
         u"تا این ساعت حرکت امروزت نزدیک به الگوی معمول خودت بوده؛ بر پایه ۲ روز مشابه • داده محدود."_s},
        {10840, 10000, 5, StepTrendTone::rising,
         u"تا این ساعت حرکت امروزت نزدیک به الگوی معمول خودت بوده؛ بر پایه ۵ روز مشابه."_s},
        {700, 1000, 4, StepTrendTone::calm,
         u"تا این ساعت امروز آرام‌تر از الگوی معمول خودت گذشته؛ حدود ۳۰٪ اختلاف؛ بر پایه ۴ روز مشابه."_s},
        {500, 0, 3, StepTrendTone::balanced,
         u"برای مقایسه‌ی منصفانه، هنوز چند روز مشابه دیگر لازم است. با ثبت بیشتر، این بخش خودش کامل می‌شود."_s},
    };
    for (const Row &row : rows) {
        // Filled by hand instead of by the calculator, so the thresholds are tested with exact
        // ratios and without building records and hours.
        StepTrendSummary summary;
        summary.todaySoFar = row.today;
        summary.sameTimeAverage = row.usual;
        summary.comparisonDays = row.days;
        const auto c = stepTrendComparison(summary);
        EXPECT_EQ(c.tone, row.tone) << row.today;
        EXPECT_EQ(c.sentence, row.sentence);
    }
    // An absent count is shown as a dash, so it cannot be taken for zero steps.
    EXPECT_EQ(stepCountText(std::nullopt), u"—"_s);
}

} // namespace
} // namespace vevuvi
