// The detail of one metric: empty ranges, comparisons, the number labels, best days and the
// per-metric texts that depend on how much was recorded.
#include "features/analytics/domain/life_trend_metric_detail.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using Direction = LifeTrendComparisonDirection;

// Days of March 2025 from the 1st, each set by `set` with its index.
QList<LifeDailySnapshot> detailDays(int count, const std::function<void(LifeDailySnapshot &, int)> &set = {})
{
    QList<LifeDailySnapshot> days;
    for (int i = 0; i < count; ++i) {
        // Index i is the date 1 + i March, so seven days cover 1 to 7 March. Whatever the callback
        // leaves alone keeps its value from empty().
        LifeDailySnapshot day = LifeDailySnapshot::empty(DateTime::local(2025, 3, 1 + i));
        // A default-constructed std::function tests false, and calling it would throw
        // std::bad_function_call.
        if (set)
            set(day, i);
        days.append(day);
    }
    return days;
}

// Takes the current days first, while build takes the previous period before them. The default
// previous week holds seven empty days, so a test that omits it gets no comparison. Both weeks
// carry the same March dates and differ just in their values.
LifeTrendMetricDetail weekOf(LifeTrendMetric metric, const QList<LifeDailySnapshot> &days,
                             const QList<LifeDailySnapshot> &previous = detailDays(7))
{
    return LifeTrendMetricDetail::build(metric, TrendReportPeriod::weekly, previous, days);
}

TEST(LifeTrendMetricDetailTest, NoData_DashNoDaysTheEmptyCoverageAndNoComparison)
{
    const struct {
        LifeTrendMetric metric;
        const char16_t *label;
    } cases[] = {
        {LifeTrendMetric::tasks, u"کار"},       {LifeTrendMetric::habits, u"عادت"},
        {LifeTrendMetric::focus, u"تمرکز"},     {LifeTrendMetric::steps, u"قدم"},
        {LifeTrendMetric::activity, u"فعالیت"}, {LifeTrendMetric::mood, u"حال"},
        {LifeTrendMetric::sleep, u"خواب"},      {LifeTrendMetric::water, u"آب"},
        {LifeTrendMetric::weight, u"وزن"},      {LifeTrendMetric::nutrition, u"تغذیه"},
    };
    for (const auto &c : cases) {
        // Adds the metric's number to a failure message, since the same checks run for ten
        // metrics.
        SCOPED_TRACE(int(c.metric));
        const LifeTrendMetricDetail detail = weekOf(c.metric, detailDays(7));
        EXPECT_EQ(detail.metric, c.metric);
        EXPECT_EQ(detail.headline, u"—"_s);
        EXPECT_EQ(detail.daysWithData, 0);
        EXPECT_EQ(detail.totalDays, 7);
        EXPECT_EQ(detail.stats.size(), 4);
        EXPECT_EQ(detail.values.size(), 7);
        EXPECT_EQ(detail.labels.size(), 7);
        // Guards the index below; on failure it ends the whole test, so the remaining metrics are
        // not checked.
        ASSERT_FALSE(detail.insights.isEmpty());
        EXPECT_EQ(detail.insights[0].title, u"پوشش داده"_s);
        EXPECT_EQ(detail.insights[0].body, u"در این بازه داده‌ای برای "_s
                                               + QString::fromUtf16(c.label) + u" ثبت نشده است."_s);
        EXPECT_EQ(detail.comparisonDirection, Direction::unavailable);
        EXPECT_EQ(detail.comparisonText, u"برای مقایسه با بازه قبل داده کافی نیست"_s);
    }
}

TEST(LifeTrendMetricDetailTest, Comparison_ThresholdsByDecimalsAndItsText)
{
    // With 0 decimals a difference of 0.4 is stable and 1 counts as a change. With 1 decimal 0.04
    // is stable, while 0.06 counts and is printed as 0.1. The text gives the size without a sign
    // and lets the word carry the direction: 70.0 against 72.5 reads as 2.5 less. The kg value
    // sits between the Unicode isolates U+2066 and U+2069, which keep it left to right inside
    // Persian text. NaN is treated like a missing value.
    const struct {
        std::optional<double> current;
        int decimals;
        std::optional<double> previous;
        const char16_t *unit;
        Direction direction;
        QString text;
    } cases[] = {
        {121, 0, 120, u"دقیقه", Direction::up, u"۱ دقیقه بیشتر از بازه قبل"_s},
        {120, 0, 120, u"دقیقه", Direction::stable, u"تقریباً بدون تغییر نسبت به بازه قبل"_s},
        {120.4, 0, 120, u"دقیقه", Direction::stable, u"تقریباً بدون تغییر نسبت به بازه قبل"_s},
        {3.54, 1, 3.50, u"امتیاز", Direction::stable, u"تقریباً بدون تغییر نسبت به بازه قبل"_s},
        {3.56, 1, 3.50, u"امتیاز", Direction::up, u"۰٫۱ امتیاز بیشتر از بازه قبل"_s},
        {70.0, 1, 72.5, u"kg", Direction::down, u"\u2066۲٫۵ kg\u2069 کمتر از بازه قبل"_s},
        {5, 0, std::nullopt, u"قدم", Direction::unavailable, u"برای مقایسه با بازه قبل داده کافی نیست"_s},
        {std::numeric_limits<double>::quiet_NaN(), 0, 5, u"قدم", Direction::unavailable,
         u"برای مقایسه با بازه قبل داده کافی نیست"_s},
    };
    for (const auto &c : cases) {
        const auto got =
            LifeTrendMetricDetail::_comparison(c.current, c.decimals, c.previous, QString::fromUtf16(c.unit));
        EXPECT_EQ(got.direction, c.direction) << c.current.value_or(-1);
        EXPECT_EQ(got.text, c.text);
    }
}

TEST(LifeTrendMetricDetailTest, Labels_MinutesWaterAndSigned)
{
    EXPECT_EQ(LifeTrendMetricDetail::_minutesLabel(59.4), u"۵۹ دقیقه"_s);
    // Rounding comes before the split into hours, so 59.5 becomes 60 and reads as one hour with
    // the minutes left out, not as 60 minutes.
    EXPECT_EQ(LifeTrendMetricDetail::_minutesLabel(59.5), u"۱ ساعت"_s);
    EXPECT_EQ(LifeTrendMetricDetail::_minutesLabel(125), u"۲ ساعت و ۵ دقیقه"_s);
    // The unit is chosen before rounding: 999.6 is below 1000 and stays in millilitres, although
    // it then prints as 1000.
    EXPECT_EQ(LifeTrendMetricDetail::_waterLabel(999.6), u"۱۰۰۰ میلی‌لیتر"_s);
    EXPECT_EQ(LifeTrendMetricDetail::_waterLabel(1000), u"۱٫۰ لیتر"_s);
    EXPECT_EQ(LifeTrendMetricDetail::_waterLabel(2340), u"۲٫۳ لیتر"_s);
    // 1.25 is exact in binary, so this pins halves to round away from zero; rounding to even would
    // give 1.2. Zero carries no sign.
    EXPECT_EQ(LifeTrendMetricDetail::_signed(1.25), u"+۱٫۳"_s);
    EXPECT_EQ(LifeTrendMetricDetail::_signed(-0.4), u"-۰٫۴"_s);
    EXPECT_EQ(LifeTrendMetricDetail::_signed(0), u"۰٫۰"_s);
}

TEST(LifeTrendMetricDetailTest, Focus_PreviousWithoutDataIsUnavailableTotalsCompare)
{
    // One focused day, the third, with two sessions. The other six stay empty.
    const auto focused = [](int minutes) {
        return detailDays(7, [minutes](LifeDailySnapshot &d, int i) {
            if (i == 2) {
                d.hasFocusData = true;
                d.focusMinutes = minutes;
                d.focusSessions = 2;
            }
        });
    };
    const LifeTrendMetricDetail alone = weekOf(LifeTrendMetric::focus, focused(121));
    // A previous week without data gives no comparison; it is not read as zero minutes, which
    // would report a rise.
    EXPECT_EQ(alone.comparisonDirection, Direction::unavailable);
    EXPECT_EQ(alone.headline, u"۲ ساعت و ۱ دقیقه"_s);
    EXPECT_EQ(alone.chartSubtitle, u"۲ جلسه • ۱ روز فعال"_s);

    const LifeTrendMetricDetail up = weekOf(LifeTrendMetric::focus, focused(121), focused(120));
    // The totals differ by one minute, 121 against 120, which is enough for a direction.
    EXPECT_EQ(up.comparisonDirection, Direction::up);
    // 121 minutes over 2 sessions is 60.5, rounded to 61 and shown as 1 hour and 1 minute.
    EXPECT_EQ(up.insights[2].body,
              u"میانگین مدت ۲ جلسه ثبت‌شده ۱ ساعت و ۱ دقیقه بوده است."_s);
}

TEST(LifeTrendMetricDetailTest, Steps_EqualBestKeepsTheEarlierDay)
{
    const QList<LifeDailySnapshot> days = detailDays(7, [](LifeDailySnapshot &d, int i) {
        if (i == 1 || i == 4) {
            d.hasStepData = true;
            d.steps = 8000;
        } else if (i == 5) {
            d.hasStepData = true;
            d.steps = 3001;
        }
    });
    const LifeTrendMetricDetail detail = weekOf(LifeTrendMetric::steps, days);
    // (8000 + 8000 + 3001) / 3 is 6333.67, shown as 6334. The four days without step data are left
    // out of the divisor; over seven days the mean would be about 2714.
    EXPECT_EQ(detail.headline, u"۶۳۳۴"_s);
    EXPECT_EQ(detail.daysWithData, 3);
    ASSERT_EQ(detail.insights.size(), 3);
    // 2 March 2025 is 12 Esfand 1403.
    EXPECT_EQ(
        detail.insights[1].body,
        u"۱۴۰۳/۱۲/۱۲ با ۸۰۰۰ قدم بیشترین مقدار ثبت‌شده این بازه بوده است."_s);
    // The lowest recorded day, not the zero of a day without data.
    EXPECT_EQ(detail.stats[3].value, u"۳۰۰۱"_s);
}

TEST(LifeTrendMetricDetailTest, Weight_OneEntryNoChangeAndAZeroChange)
{
    // Each pair is a day index and a weight, so {3, 70.25} is a weighing on 4 March.
    const auto weighed = [](const QList<std::pair<int, double>> &entries) {
        return detailDays(7, [entries](LifeDailySnapshot &d, int i) {
            for (const auto &[day, kg] : entries) {
                if (day == i) {
                    d.hasWeightData = true;
                    d.weightKg = kg;
                }
            }
        });
    };
    const LifeTrendMetricDetail one = weekOf(LifeTrendMetric::weight, weighed({{3, 70.25}}));
    EXPECT_EQ(one.headline, u"\u2066۷۰٫۳ kg\u2069"_s);
    // A single weighing serves as both of the first two stats, and the change shows a dash instead
    // of 0.0.
    EXPECT_EQ(one.stats[0].value, one.stats[1].value);
    EXPECT_EQ(one.stats[2].value, u"—"_s);
    EXPECT_EQ(one.insights[1].body, u"برای محاسبه تغییر وزن داخل بازه حداقل دو ثبت واقعی لازم است."_s);

    // Two equal weighings are a real change of zero, so a number appears where the single entry
    // had a dash.
    const LifeTrendMetricDetail same = weekOf(LifeTrendMetric::weight, weighed({{1, 70.0}, {5, 70.0}}));
    EXPECT_EQ(same.stats[2].value, u"\u2066۰٫۰ kg\u2069"_s);
    EXPECT_EQ(same.insights[1].body, u"از اولین ثبت تا آخرین ثبت این بازه، وزن ۰٫۰ کیلوگرم بدون تغییر شده است."_s);

    const LifeTrendMetricDetail down = weekOf(LifeTrendMetric::weight, weighed({{1, 71.0}, {5, 70.2}}));
    // The change is the last weighing minus the first, 70.2 - 71.0 = -0.8. The stat keeps the
    // sign, while the insight drops it and says less.
    EXPECT_EQ(down.stats[2].value, u"\u2066-۰٫۸ kg\u2069"_s);
    EXPECT_TRUE(down.insights[1].body.contains(u"۰٫۸ کیلوگرم کمتر"_s));
}

TEST(LifeTrendMetricDetailTest, Sleep_StandardDeviationNeedsThreeNights)
{
    const auto nights = [](int count) {
        return detailDays(7, [count](LifeDailySnapshot &d, int i) {
            if (i < count) {
                // Night i lasts 400 + 20 * i minutes, so the spread is known in advance.
                d.sleepMinutes = 400 + 20 * i;
                d.sleepQuality = 3;
            }
        });
    };
    EXPECT_EQ(weekOf(LifeTrendMetric::sleep, nights(2)).insights[1].body,
              u"برای سنجش ثبات مدت خواب حداقل سه ثبت لازم است."_s);
    // 400, 420, 440: a deviation of 16.3 minutes.
    EXPECT_EQ(
        weekOf(LifeTrendMetric::sleep, nights(3)).insights[1].body,
        u"انحراف معیار مدت خواب ثبت‌شده حدود ۱۶ دقیقه است؛ این عدد فقط پراکندگی ثبت‌ها را توصیف می‌کند."_s);
}

TEST(LifeTrendMetricDetailTest, Habits_ClampedRateAndADayWithoutScheduleIsNeverBest)
{
    const QList<LifeDailySnapshot> days = detailDays(7, [](LifeDailySnapshot &d, int i) {
        if (i == 0) {
            d.hasHabitData = true;
            d.habitsScheduled = 3;
            d.habitCompletions = 1;
        } else if (i == 1) {
            d.hasHabitData = true;
            // This day has completions but no schedule, so it has no rate of its own, yet its four
            // completions enter the weekly total.
            d.habitCompletions = 4;
        }
    });
    const LifeTrendMetricDetail detail = weekOf(LifeTrendMetric::habits, days);
    // 5 completions against 3 scheduled would be 167 percent, and the headline is capped at 100.
    // The subtitle still shows the raw counts.
    EXPECT_EQ(detail.headline, u"۱۰۰٪"_s);
    EXPECT_EQ(detail.daysWithData, 2);
    EXPECT_EQ(detail.chartSubtitle, u"۵ انجام / ۳ برنامه"_s);
    ASSERT_EQ(detail.insights.size(), 3);
    // 1 March wins with 1 of 3, or 33 percent, because the unscheduled day is not a candidate.
    EXPECT_TRUE(detail.insights[1].body.startsWith(u"۱۴۰۳/۱۲/۱۱ با ۳۳٪"_s)) << detail.insights[1].body.toStdString();
}

TEST(LifeTrendMetricDetailTest, Mood_MeansRangeAndTheEnergySeries)
{
    const QList<LifeDailySnapshot> days = detailDays(7, [](LifeDailySnapshot &d, int i) {
        if (i < 3) {
            // Scores 3, 4 and 5 give the mean 4.0 and the range 3 to 5 checked below.
            d.moodScore = 3 + i;
            d.energyScore = 6;
        }
        // A day with an anxiety score alone. It must not pull down the mood mean, and the tension
        // insight averages over this one day, not over the week.
        if (i == 4)
            d.reviewAnxietyScore = 7;
    });
    const LifeTrendMetricDetail detail = weekOf(LifeTrendMetric::mood, days);
    EXPECT_EQ(detail.headline, u"۴٫۰"_s);
    EXPECT_FALSE(detail.startsAtZero);
    ASSERT_TRUE(detail.secondaryValues.has_value());
    EXPECT_EQ(detail.secondaryLabel, u"انرژی"_s);
    EXPECT_EQ(detail.stats[3].value, u"۳ تا ۵"_s);
    EXPECT_EQ(detail.insights[2].body, u"میانگین تنش در ۱ روز دارای داده ۷٫۰ بوده است."_s);
}

} // namespace
} // namespace vevuvi
