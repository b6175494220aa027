// Grouping a period's daily snapshots into chart buckets, with Jalali labels, and folding them.
#include "features/analytics/domain/life_trend_buckets.h"

#include "core/extensions/string_x.h"
#include "support/persian_text.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// One snapshot per civil day from the given day on.
QList<LifeDailySnapshot> daysFrom(int year, int month, int day, int count)
{
    QList<LifeDailySnapshot> days;
    // The day number may run past the end of the month and relies on DateTime::local to carry it
    // over: 30 days from 2024-03-20 end at day 49, which is 18 April. Stepping the day number
    // instead of adding 24 hours keeps one snapshot per date across a clock change.
    for (int i = 0; i < count; ++i)
        days.append(LifeDailySnapshot::empty(DateTime::local(year, month, day + i)));
    return days;
}

QStringList texts(std::initializer_list<const char16_t *> items)
{
    QStringList list;
    for (const char16_t *item : items)
        list.append(QString::fromUtf16(item));
    return list;
}

TEST(LifeTrendBucketsTest, NoSnapshots_GiveEmptySeries)
{
    for (const TrendReportPeriod period : {TrendReportPeriod::weekly, TrendReportPeriod::monthly,
                                           TrendReportPeriod::quarterly, TrendReportPeriod::yearly}) {
        // The folds below would yield an entry for any bucket that existed, so their empty results
        // show that no placeholder bucket is made for an empty period.
        const LifeTrendBuckets buckets = LifeTrendBuckets::from({}, period);
        EXPECT_TRUE(buckets.isEmpty());
        EXPECT_TRUE(buckets.labels().isEmpty());
        EXPECT_TRUE(buckets.tooltipLabels().isEmpty());
        EXPECT_TRUE(buckets.sum([](const LifeDailySnapshot &) { return 1.0; }).isEmpty());
        EXPECT_TRUE(buckets.present([](const LifeDailySnapshot &) { return true; }).isEmpty());
        EXPECT_EQ(buckets.averagePresent([](const LifeDailySnapshot &) { return true; },
                                         [](const LifeDailySnapshot &) { return 1.0; }),
                  LifeTrendSeries{});
    }
}

TEST(LifeTrendBucketsTest, Weekly_FromSaturday_LabelsTheWeekdays)
{
    // 2024-03-23 is Saturday 1403/01/04.
    QList<LifeDailySnapshot> days = daysFrom(2024, 3, 23, 7);
    // The input arrives newest first, so the expected labels hold only if from sorts the days
    // itself. The Saturday is now days.last(), which is why the first bucket is compared with it.
    std::reverse(days.begin(), days.end());
    const LifeTrendBuckets buckets = LifeTrendBuckets::from(days, TrendReportPeriod::weekly);
    EXPECT_EQ(buckets.labels(), texts({u"ش", u"ی", u"د", u"س", u"چ", u"پ", u"ج"}));
    EXPECT_EQ(buckets.tooltipLabels(), texts({u"۱۴۰۳/۰۱/۰۴", u"۱۴۰۳/۰۱/۰۵", u"۱۴۰۳/۰۱/۰۶", u"۱۴۰۳/۰۱/۰۷", u"۱۴۰۳/۰۱/۰۸",
                                              u"۱۴۰۳/۰۱/۰۹", u"۱۴۰۳/۰۱/۱۰"}));
    ASSERT_EQ(buckets.buckets().size(), 7);
    EXPECT_EQ(buckets.buckets()[0].snapshots, QList<LifeDailySnapshot>{days.last()});
}

TEST(LifeTrendBucketsTest, Monthly_LabelsTheEdgesTheFirstAndEveryFifthDay)
{
    // Farvardin 1403, 31 days, begins on 2024-03-20.
    const LifeTrendBuckets fromFirst = LifeTrendBuckets::from(daysFrom(2024, 3, 20, 30), TrendReportPeriod::monthly);
    // Starts as 30 null strings, which Qt compares equal to empty ones, so the days not filled in
    // below are expected to have a blank label.
    QStringList expected(30);
    for (const int day : {1, 5, 10, 15, 20, 25, 30})
        expected[day - 1] = StringX::persianNumber(day);
    EXPECT_EQ(fromFirst.labels(), expected);
    EXPECT_EQ(fromFirst.tooltipLabels().first(), u"۱۴۰۳/۰۱/۰۱"_s);
    EXPECT_EQ(fromFirst.tooltipLabels().last(), u"۱۴۰۳/۰۱/۳۰"_s);

    // Ten days from 3 to 12 Farvardin: 3 and 12 are labelled as the edges, 5 and 10 as multiples
    // of five.
    const LifeTrendBuckets fromThird = LifeTrendBuckets::from(daysFrom(2024, 3, 22, 10), TrendReportPeriod::monthly);
    EXPECT_EQ(fromThird.labels(), texts({u"۳", u"", u"۵", u"", u"", u"", u"", u"۱۰", u"", u"۱۲"}));
}

TEST(LifeTrendBucketsTest, Quarterly_GroupsSaturdayWeeks)
{
    // Wednesday 2024-03-20 (1403/01/01) lies in the week of Saturday 2024-03-16 (1402/12/26).
    const LifeTrendBuckets buckets = LifeTrendBuckets::from(daysFrom(2024, 3, 20, 12), TrendReportPeriod::quarterly);
    // A label names the Saturday that opens the week even when that day has no snapshot, as 12/26
    // does here. The tooltips span just the days present, so the first runs from 1403/01/01 to
    // 01/03. The twelve days split into 3, 7 and 2.
    EXPECT_EQ(buckets.labels(), texts({u"۱۲/۲۶", u"۱/۴", u"۱/۱۱"}));
    ASSERT_EQ(buckets.tooltipLabels().size(), 3);
    EXPECT_PERSIAN_EQ(buckets.tooltipLabels()[0], u"۱۴۰۳/۰۱/۰۱ تا ۱۴۰۳/۰۱/۰۳"_s);
    EXPECT_PERSIAN_EQ(buckets.tooltipLabels()[1], u"۱۴۰۳/۰۱/۰۴ تا ۱۴۰۳/۰۱/۱۰"_s);
    EXPECT_PERSIAN_EQ(buckets.tooltipLabels()[2], u"۱۴۰۳/۰۱/۱۱ تا ۱۴۰۳/۰۱/۱۲"_s);
    ASSERT_EQ(buckets.buckets().size(), 3);
    EXPECT_EQ(buckets.buckets()[0].snapshots.size(), 3);
    EXPECT_EQ(buckets.buckets()[1].snapshots.size(), 7);
    EXPECT_EQ(buckets.buckets()[2].snapshots.size(), 2);
}

TEST(LifeTrendBucketsTest, Quarterly_KeepsCivilWeeksAcrossAClockChange)
{
    // Tehran's clocks moved forward at the midnight of 2021-03-22 in that year's zone rules.
    const LifeTrendBuckets buckets = LifeTrendBuckets::from(daysFrom(2021, 3, 19, 8), TrendReportPeriod::quarterly);
    // 19 March 2021 is a Friday and closes its week alone; the other seven days run from Saturday
    // to Friday. The short day leaves 143 hours between the midnights of 20 and 26 March, five
    // whole days and 23 hours, so counting in 24-hour steps would come out a day short.
    ASSERT_EQ(buckets.buckets().size(), 2);
    EXPECT_EQ(buckets.buckets()[0].snapshots.size(), 1);
    EXPECT_EQ(buckets.buckets()[1].snapshots.size(), 7);
    EXPECT_EQ(buckets.labels(), texts({u"۱۲/۲۳", u"۱۲/۳۰"}));
}

TEST(LifeTrendBucketsTest, Yearly_OrdersEsfandBeforeFarvardinAcrossNowruz)
{
    QList<LifeDailySnapshot> days = daysFrom(2024, 3, 17, 6);
    // The order becomes 21, 22, 17, 18, 19, 20 March. Farvardin comes first and is split around
    // Esfand, so the buckets must be ordered by year and month, not by month number, and 20 March
    // must move ahead of 21 and 22 inside its bucket.
    std::rotate(days.begin(), days.begin() + 4, days.end());
    const LifeTrendBuckets buckets = LifeTrendBuckets::from(days, TrendReportPeriod::yearly);
    EXPECT_EQ(buckets.labels(), texts({u"اسف", u"فرو"}));
    EXPECT_EQ(buckets.tooltipLabels(), texts({u"اسفند ۱۴۰۲", u"فروردین ۱۴۰۳"}));
    ASSERT_EQ(buckets.buckets().size(), 2);
    EXPECT_EQ(buckets.buckets()[0].snapshots.size(), 3);
    EXPECT_EQ(buckets.buckets()[1].snapshots.size(), 3);
    EXPECT_TRUE(
        std::is_sorted(buckets.buckets()[1].snapshots.cbegin(), buckets.buckets()[1].snapshots.cend(),
                       [](const LifeDailySnapshot &a, const LifeDailySnapshot &b) { return a.date.isBefore(b.date); }));
}

TEST(LifeTrendBucketsTest, Folds_CountOnlyTheDaysThatPassTheTest)
{
    // Two weeks of a quarter: the first with steps on two of three days, the second with none.
    QList<LifeDailySnapshot> days = daysFrom(2024, 3, 20, 5);
    days[0].steps = 4000;
    days[0].hasStepData = true;
    days[1].steps = 6000;
    days[1].hasStepData = true;
    days[2].steps = 9999; // not a real reading
    days[3].steps = 50;
    const LifeTrendBuckets buckets = LifeTrendBuckets::from(days, TrendReportPeriod::quarterly);
    const auto hasSteps = [](const LifeDailySnapshot &day) { return day.hasStepData; };
    const auto steps = [](const LifeDailySnapshot &day) { return double(day.steps); };

    // sum takes no test, so it includes the unmarked 9999: 4000 + 6000 + 9999 = 19999.
    EXPECT_EQ(buckets.sum(steps), (QList<double>{19999.0, 50.0}));
    EXPECT_EQ(buckets.present(hasSteps), (QList<bool>{true, false}));
    // The mean divides by the days that pass: (4000 + 6000) / 2 = 5000. A bucket with no such day
    // gets 0.0 and a false flag, which tells it apart from a real zero.
    EXPECT_EQ(buckets.averagePresent(hasSteps, steps), (LifeTrendSeries{{5000.0, 0.0}, {true, false}}));
    // The latest qualifying day, though a later one fails the test.
    EXPECT_EQ(buckets.lastPresent(hasSteps, steps), (LifeTrendSeries{{6000.0, 0.0}, {true, false}}));
}

} // namespace
} // namespace vevuvi
