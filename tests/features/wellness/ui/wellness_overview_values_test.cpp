// The texts of the wellness overview: durations, the eight metrics, the goal items, the
// coverage shading and day numbers, all in Persian digits.
#include "features/wellness/ui/widgets/wellness_overview_values.h"

#include "support/persian_text.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

namespace wo = wellness_overview;

constexpr WellnessFeatureAvailability kValuesAllOn{true, true, true, true, true, true};

// A week from 9 to 15 June 2025 with seven days and no records, weights or goals. Each test
// changes its own copy, so every figure it expects comes from the values it sets there.
WellnessPeriodSummary valuesWeek()
{
    WellnessPeriodSummary s;
    s.from = DateTime::local(2025, 6, 9);
    s.to = DateTime::local(2025, 6, 15);
    for (int i = 0; i < 7; ++i) {
        WellnessDaySummary day;
        day.date = DateTime::local(2025, 6, 9 + i);
        s.days.append(day);
    }
    return s;
}

// A negative duration reads as zero. Whole hours use the long form (420 is 7 hours), while a mix
// of hours and minutes uses the short one: 450 = 7 × 60 + 30, and 61 is 1 hour and 1 minute.
TEST(WellnessOverviewValuesTest, DurationLabel)
{
    const struct {
        int minutes;
        QString text;
    } cases[] = {
        {-3, u"۰ دقیقه"_s}, {0, u"۰ دقیقه"_s},  {45, u"۴۵ دقیقه"_s},
        {420, u"۷ ساعت"_s}, {450, u"۷س ۳۰د"_s}, {61, u"۱س ۱د"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wo::durationLabel(c.minutes), c.text) << c.minutes;
}

TEST(WellnessOverviewValuesTest, AnEnabledDomainWithoutTrackedDaysReadsADash)
{
    const QList<wo::MetricData> metrics = wo::metrics(valuesWeek(), kValuesAllOn);
    ASSERT_EQ(metrics.size(), 8);
    const QStringList details{u"۰ از ۷ روز ثبت"_s,   u"هنوز ثبت نشده"_s,  u"۰ روز اندازه‌گیری"_s,
                              u"۰ دقیقه فعالیت"_s,   u"۰ از ۷ روز ثبت"_s, u"۰ روز چک‌این"_s,
                              u"۰ روز دارای داده"_s, u"هنوز ثبت نشده"_s};
    for (int i = 0; i < 8; ++i) {
        // The dash keeps "nothing recorded" apart from a real zero; the detail below it still
        // gives the count of 0 days.
        EXPECT_EQ(metrics[i].value, u"—"_s) << i;
        EXPECT_PERSIAN_EQ(metrics[i].detail, details[i]) << i << metrics[i].detail.toStdString();
        EXPECT_TRUE(metrics[i].enabled);
    }
    // A domain that is off keeps its place in the list, so the indexes stay the same, but its
    // value reads as disabled and its detail is empty.
    for (const wo::MetricData &off : wo::metrics(valuesWeek(), WellnessFeatureAvailability{})) {
        EXPECT_EQ(off.value, u"غیرفعال"_s);
        EXPECT_TRUE(off.detail.isEmpty());
        EXPECT_FALSE(off.enabled);
    }
}

TEST(WellnessOverviewValuesTest, MetricFiguresOfRecordedDays)
{
    // Each kind of record gets a day of its own, so every metric with a day count should find
    // exactly one day.
    WellnessPeriodSummary s = valuesWeek();
    s.days[0].foodEntryCount = 2;
    s.days[0].calories = 1850.5;
    s.days[1].waterEntryCount = 1;
    s.days[1].waterMl = 1750;
    s.days[1].waterGoalMl = 1500;
    s.days[2].energy = 7.26;
    s.days[2].morningMood = 4;
    s.days[2].checkInCount = 1;
    s.days[3].nightlyMood = 8;
    s.days[3].nightlyReviewCount = 1;
    s.days[4].sleepMinutes = 450;
    s.days[5].fitnessActivityCount = 1;
    s.days[5].fitnessActivityMinutes = 30;
    s.days[6].cycleLogCount = 1;
    s.days[6].observedCycleBleeding = true;
    const QList<wo::MetricData> m = wo::metrics(s, kValuesAllOn);
    // 1850.5 rounds up to 1851, with no decimals for calories.
    EXPECT_EQ(m[0].value, u"۱۸۵۱ kcal"_s);
    EXPECT_EQ(m[0].detail, u"۱ از ۷ روز ثبت"_s);
    // 1750 ml is 1.75 litres, shown with one decimal as 1.8. It also passes that day's own goal of
    // 1500 ml, so one day counts as having reached it.
    EXPECT_EQ(m[1].value, u"۱٫۸ لیتر"_s);
    EXPECT_EQ(m[1].detail, u"۱ روز رسیدن به هدف"_s);
    EXPECT_EQ(m[3].value, u"۱ روز"_s);
    EXPECT_EQ(m[3].detail, u"۳۰ دقیقه فعالیت"_s);
    EXPECT_EQ(m[4].value, u"۷س ۳۰د"_s);
    // 7.26 is shown with one decimal as 7.3, out of 10.
    EXPECT_EQ(m[5].value, u"۷٫۳ / ۱۰"_s);
    // One nightly review replaces the morning average.
    EXPECT_EQ(m[6].value, u"۸٫۰ میانگین"_s);
    EXPECT_EQ(m[7].value, u"۱ روز"_s);
    EXPECT_EQ(m[7].detail, u"۱ روز ثبت خونریزی"_s);

    // Steps on any day turn the activity detail into steps.
    s.days[0].steps = 4200;
    s.days[0].stepRecordCount = 1;
    EXPECT_PERSIAN_EQ(wo::metrics(s, kValuesAllOn)[3].detail, u"۴۲۰۰ قدم ثبت‌شده"_s);
}

TEST(WellnessOverviewValuesTest, WeightChangeCarriesItsSign)
{
    const struct {
        std::optional<double> first;
        double last;
        QString detail;
    } cases[] = {
        {std::nullopt, 70, u"۱ روز اندازه‌گیری"_s},
        {70, 70, u"+۰٫۰ kg در بازه"_s},
        {71.24, 70, u"−۱٫۲ kg در بازه"_s},
        {70, 71.5, u"+۱٫۵ kg در بازه"_s},
    };
    for (const auto &c : cases) {
        WellnessPeriodSummary s = valuesWeek();
        s.days[6].weightKg = c.last;
        s.days[6].weightEntryCount = 1;
        // The first and last weights are fields of the summary beside the daily ones, so the test
        // fills both to keep them in agreement.
        s.lastWeightKg = c.last;
        s.lastWeightAt = DateTime::local(2025, 6, 15, 8);
        if (c.first) {
            s.days[0].weightKg = *c.first;
            s.days[0].weightEntryCount = 1;
            s.firstWeightKg = *c.first;
            s.firstWeightAt = DateTime::local(2025, 6, 9, 8);
        }
        const wo::MetricData weight = wo::metrics(s, kValuesAllOn)[2];
        EXPECT_PERSIAN_EQ(weight.detail, c.detail) << weight.detail.toStdString();
        EXPECT_EQ(weight.value, wo::fa1(c.last) + u" kg"_s);
    }
}

TEST(WellnessOverviewValuesTest, GoalItemsPreferTheGoalOverviewAndMarkWhatIsSet)
{
    WellnessPeriodSummary s = valuesWeek();
    s.calorieGoal = 2100;
    s.waterGoalMl = 2500;
    // Without a goal overview the calorie and water goals come from the summary. Steps and weight
    // have no such fallback and read as not set.
    const QList<wo::GoalItemData> fromSummary = wo::goalItems(std::nullopt, s, kValuesAllOn);
    EXPECT_EQ(fromSummary[0].value, u"۲۱۰۰ کالری"_s);
    EXPECT_PERSIAN_EQ(fromSummary[1].value, u"۲۵۰۰ میلی‌لیتر"_s);
    EXPECT_EQ(fromSummary[2].value, u"تنظیم نشده"_s);
    EXPECT_EQ(fromSummary[3].value, u"تنظیم نشده"_s);
    // Three steps of opacity: 1.0 for a goal that is set, 0.66 for one that is not, and 0.38 for a
    // domain that is off.
    EXPECT_EQ(fromSummary[0].opacity(), 1.0);
    EXPECT_EQ(fromSummary[2].opacity(), 0.66);

    const WellnessGoalOverview goals{0, 1999.5, 8000, 60, 65.5};
    const QList<wo::GoalItemData> items = wo::goalItems(goals, s, kValuesAllOn);
    // Once an overview is given it wins even with a 0, which means not set: the summary's 2100
    // calories are not used in its place.
    EXPECT_EQ(items[0].value, u"تنظیم نشده"_s);
    EXPECT_FALSE(items[0].isSet());
    // 1999.5 rounds up to 2000.
    EXPECT_PERSIAN_EQ(items[1].value, u"۲۰۰۰ میلی‌لیتر"_s);
    EXPECT_EQ(items[2].value, u"۸۰۰۰ قدم"_s);
    EXPECT_EQ(items[3].value, u"۶۰٫۰–۶۵٫۵ کیلو"_s);
    EXPECT_EQ(wo::goalItems(WellnessGoalOverview{2000, 2000, 0, 60, std::nullopt}, s, kValuesAllOn)[2].value,
              u"تنظیم نشده"_s);
    // A lower bound of 60 without an upper one is not a range, so the weight goal reads as not
    // set.
    EXPECT_EQ(wo::weightGoalLabel(WellnessGoalOverview{2000, 2000, std::nullopt, 60, std::nullopt}), u"تنظیم نشده"_s);
    for (const wo::GoalItemData &off : wo::goalItems(goals, s, WellnessFeatureAvailability{})) {
        EXPECT_EQ(off.value, u"غیرفعال"_s);
        EXPECT_EQ(off.opacity(), 0.38);
    }
}

TEST(WellnessOverviewValuesTest, CoverageShadingAndDayNumbers)
{
    const struct {
        int count;
        double opacity;
    } cases[] = {{0, 0}, {1, 0.26}, {3, 0.42}, {6, 0.66}};
    // Zero domains give no shade at all, and from one on it is 0.18 + 0.08 × count: 3 gives 0.42,
    // and all six give 0.66.
    for (const auto &c : cases)
        EXPECT_NEAR(wo::coverageOpacity(c.count), c.opacity, 1e-9) << c.count;
    // 15 June 2025 is 25 Khordad 1404.
    EXPECT_EQ(wo::coverageDayNumber(DateTime::local(2025, 6, 15)), u"۲۵"_s);
    WellnessDaySummary day;
    day.date = DateTime::local(2025, 6, 15);
    // The tooltip ends with the number of domains passed in, not one counted from the day, which
    // has no records here.
    EXPECT_TRUE(wo::coverageTooltip(day, 3).endsWith(u" • ۳ حوزه"_s));
    EXPECT_FALSE(wo::coverageTooltip(day, 3).contains(QRegularExpression(u"[0-9]"_s)));
}

} // namespace
} // namespace vevuvi
