// How the other features' daily records are linked to cycle days, averaged and compared
// just before a recorded period start, and how the use case chooses its cycles and span.
#include "features/cycle_tracker/domain/cycle_life_analytics.h"

#include "features/cycle_tracker/domain/cycle_day.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Local midnight. The cycles and days below are counted from it in calendar days.
const DateTime lifeBase = DateTime::local(2024, 1, 1);

// The k-th 28-day cycle from the base; the last of `count` is open.
QList<MenstrualCycle> lifeCycles(int count, CycleBleedingContext context = CycleBleedingContext::naturalCycle)
{
    // Cycles come out oldest first and end to end: cycle 0 runs from 1 January to the next start
    // on 29 January 2024, and its period covers five days, offsets 0 to 4.
    QList<MenstrualCycle> cycles;
    for (int k = 0; k < count; ++k) {
        const DateTime start = addCalendarDays(lifeBase, 28 * k);
        std::optional<DateTime> next;
        // Without this guard the last cycle would get a next start too, and no cycle would be
        // open.
        if (k + 1 < count)
            next = addCalendarDays(start, 28);
        cycles.append(MenstrualCycle({.id = u"lc"_s + QString::number(k),
                                      .userId = u"u1"_s,
                                      .startDate = start,
                                      .periodEndDate = addCalendarDays(start, 4),
                                      .periodEndStatus = PeriodEndStatus::ended,
                                      .nextCycleStartDate = next,
                                      .bleedingContext = context,
                                      .createdAt = start,
                                      .updatedAt = start}));
    }
    return cycles;
}

// A day of cycle k, `offset` days after its start.
DateTime lifeDay(int cycle, int offset)
{
    // The offset counts from 0 while cycle days count from 1. lifeDay(1, 2) is 30 days after the
    // base, 31 January, and is cycle day 3.
    return addCalendarDays(lifeBase, 28 * cycle + offset);
}

// The record is stamped 07:00 and not midnight, so linking it to a cycle day depends on its date
// and not on an exact match with a day's start.
CycleLifeDailyData sleepOn(int cycle, int offset, int minutes)
{
    return {.date = lifeDay(cycle, offset).add(std::chrono::hours(7)), .sleepMinutes = minutes};
}

TEST(CycleLifeAnalytics, ValueFormats)
{
    using M = CycleLifeMetric;
    // Halves round up, not to the even neighbour: 42.5 gives 43 and 62.5 gives 63. Durations are
    // held between 0 and 24 hours, so 1500 minutes, which would be 25 hours, shows as 24, and -10
    // shows as 0. A weight deviation carries its sign, with a plus for zero.
    const std::vector<std::tuple<M, double, QString>> cases{
        {M::sleepDuration, 95, u"۱ ساعت و ۳۵ دقیقه"_s},
        {M::sleepDuration, 120, u"۲ ساعت"_s},
        {M::sleepDuration, 1500, u"۲۴ ساعت"_s},
        {M::sleepDuration, 44.5, u"۴۵ دقیقه"_s},
        {M::sleepDuration, -10, u"۰ دقیقه"_s},
        {M::mood, 7, u"۷٫۰ از ۱۰"_s},
        {M::selfRatedFocus, 6.44, u"۶٫۴ از ۱۰"_s},
        {M::focusMinutes, 42.5, u"۴۳ دقیقه"_s},
        {M::productivity, 62.5, u"۶۳٪"_s},
        {M::weightDeviation, 0, u"+۰٫۰ کیلوگرم نسبت به میانگین همان سیکل"_s},
        {M::weightDeviation, -0.5, u"-۰٫۵ کیلوگرم نسبت به میانگین همان سیکل"_s},
    };
    for (const auto &[metric, value, text] : cases)
        EXPECT_EQ(CycleLifeAnalyticsCalculator::formatValue(metric, value), text) << value;
}

// An empty snapshot is the answer when there are no records, no cycles, only cycles of a hormonal
// regimen, or records that fall outside the cycles or carry no value.
TEST(CycleLifeAnalytics, EmptySnapshots)
{
    const CycleLifeAnalyticsCalculator calculator;
    const QList<CycleLifeDailyData> some{sleepOn(0, 3, 400)};
    EXPECT_TRUE(calculator.calculate(lifeCycles(3), {}).isEmpty());
    EXPECT_TRUE(calculator.calculate(lifeCycles(3, CycleBleedingContext::hormonalRegimen), some).isEmpty());
    EXPECT_TRUE(calculator.calculate({}, some).isEmpty());
    // Before the first cycle, and a record without values.
    EXPECT_TRUE(calculator
                    .calculate(lifeCycles(2),
                               {{.date = addCalendarDays(lifeBase, -1), .sleepMinutes = 400}, {.date = lifeDay(0, 2)}})
                    .isEmpty());
}

TEST(CycleLifeAnalytics, LinkingDaysToCycles)
{
    const CycleLifeAnalyticsCalculator calculator;
    // Ten natural cycles: the two oldest link to nothing.
    QList<CycleLifeDailyData> daily;
    // One record in each cycle, so the counts of linked days and linked cycles below must be
    // equal.
    for (int k = 0; k < 10; ++k)
        daily.append(sleepOn(k, 2, 400));
    CycleLifeAnalyticsSnapshot s = calculator.calculate(lifeCycles(10), daily);
    // Only the eight latest cycles take part: cycles 2 to 9 link, and the records of cycles 0 and
    // 1 are ignored.
    EXPECT_EQ(s.linkedCycleCount, 8);
    EXPECT_EQ(s.linkedDayCount, 8);

    // The start day is cycle day 1; day 61 of an open cycle is not linked; two records of one
    // day count once.
    s = calculator.calculate(
        lifeCycles(1),
        {sleepOn(0, 0, 400), sleepOn(0, 60, 500), {.date = lifeDay(0, 0).add(std::chrono::hours(20)), .energy = 5}});
    // The 07:00 and 20:00 records share one date, and offset 60 is day 61, so one linked day is
    // left of three records.
    EXPECT_EQ(s.linkedDayCount, 1);
    const auto sleep = s.summaryFor(CycleLifeMetric::sleepDuration);
    ASSERT_TRUE(sleep);
    ASSERT_EQ(sleep->points.size(), 1);
    EXPECT_EQ(sleep->points.first().cycleDay, 1);
    // Had the 500-minute record of day 61 been linked, this would be 2.
    EXPECT_EQ(sleep->sampleCount, 1);
    // Energy stands only in the second record of the day, so counting the day once must not drop
    // that record's values.
    EXPECT_TRUE(s.summaryFor(CycleLifeMetric::energy));
    // A metric without a value has no summary at all, not one with zero samples.
    EXPECT_FALSE(s.summaryFor(CycleLifeMetric::mood));
}

// Covers how a day's mood is built from its two entries, how a weight becomes a deviation, and
// which days still count as linked when they yield no value.
TEST(CycleLifeAnalytics, MoodAndWeightValues)
{
    const CycleLifeAnalyticsCalculator calculator;
    const CycleLifeAnalyticsSnapshot s = calculator.calculate(
        lifeCycles(3), {
                           {.date = lifeDay(0, 1), .morningMood = 6, .eveningMood = 8, .weightKg = 61},
                           {.date = lifeDay(0, 2), .eveningMood = 5},
                           {.date = lifeDay(0, 3), .morningMood = 4, .weightKg = 60},
                           // A single weight in its cycle gives no deviation.
                           {.date = lifeDay(1, 1), .weightKg = 70},
                           {.date = lifeDay(1, 2), .morningMood = std::nan("")},
                       });
    const auto mood = s.summaryFor(CycleLifeMetric::mood);
    ASSERT_TRUE(mood);
    // The NaN mood in cycle 1 gives no point, so the three points all come from cycle 0 and
    // cycleCount is 1.
    ASSERT_EQ(mood->points.size(), 3);
    // Both entries are averaged, (6 + 8) / 2 = 7. On the next two days only one entry exists and
    // it stands for the day as it is, not halved.
    EXPECT_EQ(mood->points[0].mean, 7);
    EXPECT_EQ(mood->points[1].mean, 5);
    EXPECT_EQ(mood->points[2].mean, 4);
    EXPECT_EQ(mood->cycleCount, 1);
    const auto weight = s.summaryFor(CycleLifeMetric::weightDeviation);
    ASSERT_TRUE(weight);
    EXPECT_EQ(weight->sampleCount, 2);
    // The mean weight of cycle 0 is (61 + 60) / 2 = 60.5, so the days deviate by +0.5 and -0.5.
    // The 70 of cycle 1 has no second weight to compare with and adds no sample.
    EXPECT_EQ(weight->points[0].mean, 0.5);
    EXPECT_EQ(weight->points[1].mean, -0.5);
    // Linking looks at whether a record holds a value, not at whether that value can be used: the
    // days with the lone weight and with the NaN mood are counted too.
    EXPECT_EQ(s.linkedDayCount, 5);
    EXPECT_EQ(s.linkedCycleCount, 2);
}

// Describes sleep minutes by cycle only; the test turns each pair into a record on a day inside or
// outside the window.
struct InsightCase {
    const char *name;
    // (cycle, value) inside the five days before the next start.
    std::vector<std::pair<int, int>> window;
    // Values for days before the window, which form the average it is compared with.
    std::vector<std::pair<int, int>> other;
    // Empty when the case must give no insight.
    std::optional<CyclePersonalInsightStrength> strength;
};

// The cases pin the limits from both sides. An insight needs a difference of at least 30 minutes
// in either direction, and at least two cycles both in the window and outside it. Two window
// values are too few and three are enough. It is repeated rather than emerging once six window
// values come from three cycles; five values, or eight from two cycles, stay emerging.
TEST(CycleLifeAnalytics, PerimenstrualInsightRules)
{
    using S = CyclePersonalInsightStrength;
    // Averages 420 over two cycles, so a window at 450 or 390 lies exactly on the 30-minute limit
    // and one at 449 just below it.
    const std::vector<std::pair<int, int>> threeOther{{0, 420}, {0, 420}, {1, 420}};
    const std::vector<InsightCase> cases{
        {"30 min over 3 + 3 in 2 + 2 cycles", {{0, 450}, {0, 450}, {1, 450}}, threeOther, S::emerging},
        {"29 min", {{0, 449}, {0, 449}, {1, 449}}, threeOther, std::nullopt},
        {"30 min less", {{0, 390}, {0, 390}, {1, 390}}, threeOther, S::emerging},
        {"two window values", {{0, 450}, {1, 450}}, threeOther, std::nullopt},
        {"window from one cycle", {{0, 450}, {0, 450}, {0, 450}}, threeOther, std::nullopt},
        {"others from one cycle", {{0, 450}, {0, 450}, {1, 450}}, {{2, 420}, {2, 420}, {2, 420}}, std::nullopt},
        {"6 from 3 cycles", {{0, 480}, {0, 480}, {1, 480}, {1, 480}, {2, 480}, {2, 480}}, threeOther, S::repeated},
        {"5 from 3 cycles", {{0, 480}, {0, 480}, {1, 480}, {1, 480}, {2, 480}}, threeOther, S::emerging},
        {"8 from 2 cycles",
         {{0, 480}, {0, 480}, {0, 480}, {0, 480}, {1, 480}, {1, 480}, {1, 480}, {1, 480}},
         threeOther,
         S::emerging},
    };
    const CycleLifeAnalyticsCalculator calculator;
    for (const InsightCase &c : cases) {
        QList<CycleLifeDailyData> daily;
        // Offsets 23..27 lie 5..1 days before the next start; 22 is outside.
        QHash<int, int> used;
        // The counter steps back one day per value within a cycle, so no two values share a day.
        // The longest run, four values in one cycle, takes offsets 27, 26, 25 and 24 and stays
        // inside the window.
        for (const auto &[cycle, value] : c.window)
            daily.append(sleepOn(cycle, 27 - used[cycle]++, value));
        // Restarting the count puts the first outside value on offset 22, right next to the
        // window, so a window one day too long would change the result.
        used.clear();
        for (const auto &[cycle, value] : c.other)
            daily.append(sleepOn(cycle, 22 - used[cycle]++, value));
        // Window and outside values were appended in two passes; the calculator is given them in
        // date order.
        std::sort(daily.begin(), daily.end(), [](const auto &a, const auto &b) { return a.date.isBefore(b.date); });
        // Four cycles make cycles 0 to 2 closed. The window is counted back from a recorded next
        // start, which the open last cycle does not have.
        const CycleLifeAnalyticsSnapshot s = calculator.calculate(lifeCycles(4), daily);
        if (!c.strength) {
            EXPECT_TRUE(s.insights.isEmpty()) << c.name;
            continue;
        }
        ASSERT_EQ(s.insights.size(), 1) << c.name;
        EXPECT_EQ(s.insights[0].strength, *c.strength) << c.name;
        // The sample count covers the window alone: 3 in the first case, although six records went
        // in.
        EXPECT_EQ(s.insights[0].sampleCount, qsizetype(c.window.size())) << c.name;
    }
}

TEST(CycleLifeAnalytics, InsightTextsAndOrder)
{
    const CycleLifeAnalyticsCalculator calculator;
    QList<CycleLifeDailyData> daily;
    // Sleep differs in two cycles (emerging), energy in three with six values (repeated);
    // focus differs as much but never gives an insight.
    for (int k = 0; k < 3; ++k) {
        // Offsets 23 and 24 lie five and four days before the next start, so both are in the
        // window.
        for (int offset : {23, 24}) {
            CycleLifeDailyData d{.date = lifeDay(k, offset), .energy = 3, .selfRatedFocus = 1};
            // Sleep gets four window values from two cycles and stays emerging, while energy gets
            // six from three and becomes repeated.
            if (k < 2)
                d.sleepMinutes = 450;
            daily.append(d);
        }
        for (int offset : {3, 4}) {
            daily.append({.date = lifeDay(k, offset), .sleepMinutes = 405, .energy = 6, .selfRatedFocus = 9});
        }
    }
    std::sort(daily.begin(), daily.end(), [](const auto &a, const auto &b) { return a.date.isBefore(b.date); });
    const CycleLifeAnalyticsSnapshot s = calculator.calculate(lifeCycles(4), daily);
    // Focus is 1 in the window and 9 outside, yet it must not make a third entry.
    ASSERT_EQ(s.insights.size(), 2);
    // The repeated insight stands before the emerging one.
    EXPECT_EQ(s.insights[0].metric, CycleLifeMetric::energy);
    EXPECT_EQ(s.insights[0].strength, CyclePersonalInsightStrength::repeated);
    // The title follows the direction of the difference: energy is 3 in the window against 6 on
    // other days, so it reads as lower. Sleep is 450 against 405 and reads as more.
    EXPECT_EQ(s.insights[0].title,
              u"نزدیک پریود، انرژی ثبت‌شده‌ات پایین‌تر بوده"_s);
    EXPECT_EQ(s.insights[1].metric, CycleLifeMetric::sleepDuration);
    EXPECT_EQ(s.insights[1].title, u"نزدیک پریود، مدت خوابت بیشتر ثبت شده"_s);
    EXPECT_EQ(
        s.insights[1].message,
        u"نزدیک ۵ روز مانده به شروع پریود‌های ثبت‌شده، میانگین ۷ ساعت و ۳۰ دقیقه بوده؛ "
        u"در روز‌های دیگر ۶ ساعت و ۴۵ دقیقه ثبت شده."_s);
    // Leaving focus out applies to insights only; its summary is still there.
    EXPECT_TRUE(s.summaryFor(CycleLifeMetric::selfRatedFocus));
}

// Stands in for the store: it returns the scripted records whatever span is asked for, and keeps
// the last request so that the test can check it.
class LifeDataScript final : public CycleLifeDataPort {
public:
    QCoro::Task<QList<CycleLifeDailyData>> loadDailyData(DateTime from, DateTime to, QString userId) override
    {
        // Counted before the possible throw, so a failing call is counted as well.
        ++calls;
        // Stored as user, from, to, which is not the order of the parameters; the expected tuples
        // below must follow it.
        asked = {userId, from, to};
        // The body is a coroutine, so the exception is kept in the task and reaches whoever awaits
        // it.
        if (fail)
            throw std::runtime_error("store closed");
        co_return data;
    }
    int calls = 0;
    bool fail = false;
    QList<CycleLifeDailyData> data;
    std::tuple<QString, DateTime, DateTime> asked;
};

TEST(CycleLifeAnalytics, UseCaseSpanAndCycles)
{
    const auto port = std::make_shared<LifeDataScript>();
    CalculateCycleLifeAnalytics calculate(port);
    // Without cycles there is no span to load, so the port must not be asked at all.
    EXPECT_TRUE(testing::waitFor(calculate.call({}, lifeDay(3, 0), u"u1"_s)).isEmpty());
    EXPECT_EQ(port->calls, 0);

    // A short history starts the span at its first cycle.
    const DateTime reference = lifeDay(3, 5).add(std::chrono::hours(15));
    QList<MenstrualCycle> cycles = lifeCycles(4);
    // Handed over newest first, so the span can start at lifeBase only if the earliest start is
    // looked for rather than the first entry.
    std::reverse(cycles.begin(), cycles.end());
    port->data = {sleepOn(1, 2, 400)};
    CycleLifeAnalyticsSnapshot s = testing::waitFor(calculate.call(cycles, reference, u"u1"_s));
    // The end of the span is the day of the reference; its time of 15:00 is dropped.
    EXPECT_EQ(port->asked, std::make_tuple(u"u1"_s, lifeBase, lifeDay(3, 5)));
    EXPECT_EQ(s.linkedDayCount, 1);

    // Twenty cycles: a year back, and cycles that ended before it are dropped.
    const DateTime late = lifeDay(19, 5);
    // The reference is 28 * 19 + 5 = 537 days after the base, so the span starts at day 172,
    // inside cycle 6.
    const DateTime yearBack = late - std::chrono::hours(24 * 365);
    // The port returns both records although the first, on day 57, lies before the span. It
    // belongs to cycle 2, so only the record of cycle 15 may be linked.
    port->data = {{.date = addCalendarDays(lifeBase, 28 * 2 + 1), .energy = 4}, sleepOn(15, 2, 400)};
    s = testing::waitFor(calculate.call(lifeCycles(20), late, u"u1"_s));
    EXPECT_EQ(port->asked, std::make_tuple(u"u1"_s, yearBack, late));
    EXPECT_EQ(s.linkedDayCount, 1);

    port->fail = true;
    // A failing store is passed on to the caller and is not turned into an empty snapshot.
    EXPECT_THROW(testing::waitFor(calculate.call(cycles, reference, u"u1"_s)), std::runtime_error);
}

} // namespace
} // namespace vevuvi
