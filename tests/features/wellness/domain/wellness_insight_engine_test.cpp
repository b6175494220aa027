/*
 * Checks the figures a period draws from its days and the insights the engine words from those
 * figures. Most tests start from period(), which gives empty days with goals, fill in a few fields
 * and then read the summary or call build. The summary decides which days count as tracked; the
 * engine turns averages, rates and changes into Persian titles and bodies and orders them by
 * priority. Expected texts are compared whole, so rounding, digits and wording are all fixed here.
 */
#include "core/extensions/string_x.h"
#include "features/wellness/domain/wellness_insight_engine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A period of `count` empty days from 2025-06-01.
WellnessPeriodSummary period(int count)
{
    WellnessPeriodSummary summary;
    summary.from = DateTime::local(2025, 6, 1);
    // The last day is part of the period, and the count doubles as a day of June, so it has to lie
    // between 1 and 30.
    summary.to = DateTime::local(2025, 6, count);
    summary.calorieGoal = 2000;
    summary.waterGoalMl = 2000;
    for (int i = 0; i < count; ++i) {
        WellnessDaySummary day;
        day.date = DateTime::local(2025, 6, 1 + i);
        // Progress and the water goal are worked out per day, so each day needs its own copy of
        // the goals.
        day.calorieGoal = summary.calorieGoal;
        day.waterGoalMl = summary.waterGoalMl;
        summary.days.append(day);
    }
    return summary;
}

// The result points into the given list, so the caller must keep that list in a variable while
// using it. An id that is not there gives nullptr.
const WellnessInsight *find(const QList<WellnessInsight> &insights, const QString &id)
{
    for (const WellnessInsight &insight : insights) {
        if (insight.id == id)
            return &insight;
    }
    return nullptr;
}

TEST(WellnessDaySummaryTest, CalorieProgressAndHydrationGoal)
{
    const double nan = std::nan("");
    // 1000 of 2000 is 0.5. A goal of zero, below zero or NaN gives 0 instead of a division, as do
    // negative or NaN calories. 50000 of 2000 would be 25 but is held at 10.
    const struct {
        double goal, calories, progress;
    } progress[] = {
        {2000, 1000, 0.5}, {0, 1500, 0},  {-100, 1500, 0}, {2000, 50000, 10},
        {2000, -10, 0},    {nan, 100, 0}, {2000, nan, 0},
    };
    for (const auto &c : progress) {
        WellnessDaySummary day;
        day.calorieGoal = c.goal;
        day.calories = c.calories;
        day.foodEntryCount = 1;
        EXPECT_DOUBLE_EQ(day.calorieProgress(), c.progress) << c.goal << " " << c.calories;
    }
    // The goal is reached at exactly 2000 ml and missed at 1999. Without a goal above zero it is
    // not reached, whatever was drunk; such a day still has data through its entry.
    const struct {
        double goal, water;
        int entries;
        bool reached;
    } hydration[] = {
        {2000, 2000, 2, true},
        {2000, 1999, 2, false},
        {0, 500, 1, false},
        {0, 0, 0, false},
    };
    for (const auto &c : hydration) {
        WellnessDaySummary day;
        day.waterGoalMl = c.goal;
        day.waterMl = c.water;
        day.waterEntryCount = c.entries;
        EXPECT_EQ(day.hydrationGoalReached(), c.reached) << c.goal << " " << c.water;
        EXPECT_EQ(day.hasAnyData(), c.entries > 0);
    }
}

TEST(WellnessPeriodSummaryTest, EmptyPeriodHasNoDataAndZeroAverages)
{
    const WellnessPeriodSummary s = period(7);
    EXPECT_FALSE(s.hasAnyData());
    EXPECT_EQ(s.nutritionTrackedDays() + s.hydrationTrackedDays() + s.weightTrackedDays() + s.fitnessTrackedDays()
                  + s.sleepTrackedDays() + s.energyTrackedDays() + s.moodTrackedDays() + s.cycleTrackedDays(),
              0);
    EXPECT_EQ(s.totalSteps(), 0);
    EXPECT_EQ(s.hydrationGoalReachedRate(), 0);
    // With no tracked day there is nothing to divide by, and the averages give 0 rather than NaN.
    // The weight change, in contrast, is absent, since 0 would mean an unchanged weight.
    EXPECT_EQ(s.averageCaloriesOnTrackedDays(), 0);
    EXPECT_EQ(s.averageSleepMinutesOnTrackedDays(), 0);
    EXPECT_EQ(s.averageNightlyMoodOnTrackedDays(), 0);
    EXPECT_FALSE(s.weightChangeKg());
    EXPECT_TRUE(WellnessInsightEngine().build(s).isEmpty());
}

TEST(WellnessPeriodSummaryTest, AveragesCountTrackedDaysOnly)
{
    WellnessPeriodSummary s = period(4);
    s.days[0].foodEntryCount = 2;
    s.days[0].calories = 1000;
    s.days[2].foodEntryCount = 1;
    s.days[2].calories = 3000;
    // A negative check-in sleep stays out of sleep, yet the day has data.
    s.days[1].checkInCount = 1;
    s.days[1].sleepMinutes = -30;
    s.days[3].sleepMinutes = 420;
    // Mood from the nightly review only.
    s.days[3].nightlyMood = 6;
    // A cycle that starts on the day, without a log.
    s.days[2].cycleStarted = true;
    // Two days carry food, so (1000 + 3000) / 2 = 2000; dividing by all four days would give 1000.
    // Their progress values 0.5 and 1.5 average to 1.0.
    EXPECT_DOUBLE_EQ(s.averageCaloriesOnTrackedDays(), 2000);
    EXPECT_DOUBLE_EQ(s.averageCalorieProgressOnTrackedDays(), 1.0);
    EXPECT_EQ(s.sleepTrackedDays(), 1);
    EXPECT_DOUBLE_EQ(s.averageSleepMinutesOnTrackedDays(), 420);
    EXPECT_TRUE(s.days[1].hasAnyData());
    EXPECT_EQ(s.moodTrackedDays(), 1);
    EXPECT_DOUBLE_EQ(s.averageNightlyMoodOnTrackedDays(), 6);
    // A nightly mood makes the day count for mood but does not enter the morning average.
    EXPECT_DOUBLE_EQ(s.averageMorningMoodOnTrackedDays(), 0);
    EXPECT_EQ(s.cycleTrackedDays(), 1);
    EXPECT_TRUE(s.days[2].hasAnyData());
}

TEST(WellnessPeriodSummaryTest, WeightChangeNeedsTwoDifferentTimes)
{
    const DateTime at = DateTime::local(2025, 6, 1, 8);
    // The change is last minus first, 81 - 82 = -1. With both weights at the same moment there is
    // none, even though the values differ; one minute apart is enough.
    const struct {
        DateTime lastAt;
        double last;
        std::optional<double> change;
    } cases[] = {
        {at, 81, std::nullopt},
        {at.add(std::chrono::minutes(1)), 81, 81.0 - 82.0},
        {at.add(std::chrono::minutes(1)), 83, 1.0},
    };
    for (const auto &c : cases) {
        WellnessPeriodSummary s = period(1);
        s.firstWeightKg = 82;
        s.firstWeightAt = at;
        s.lastWeightKg = c.last;
        s.lastWeightAt = c.lastAt;
        EXPECT_EQ(s.weightChangeKg(), c.change);
    }
}

TEST(WellnessInsightEngineTest, CoverageAloneBelowTheThresholds)
{
    WellnessPeriodSummary s = period(7);
    // Two water days, both above the goal, leave just the coverage insight, so a met goal on so
    // few days earns no hydration insight. Its title counts the domains with data, here 1, and its
    // body the days of the period, 7.
    for (int i : {0, 1}) {
        s.days[i].waterEntryCount = 1;
        s.days[i].waterMl = 2500;
    }
    const QList<WellnessInsight> insights = WellnessInsightEngine().build(s);
    ASSERT_EQ(insights.size(), 1);
    EXPECT_EQ(insights[0].id, u"coverage"_s);
    EXPECT_EQ(insights[0].kind, WellnessInsightKind::consistency);
    EXPECT_EQ(insights[0].title, u"در این بازه از ۱ حوزه ثبت داری"_s);
    EXPECT_EQ(insights[0].body, u"۷ روز در این بازه بررسی شده است."_s);
}

TEST(WellnessInsightEngineTest, SleepDurationIsRoundedToWholeMinutes)
{
    // The mean is rounded before it is split into hours and minutes: 479.6 becomes 480 and reads
    // as 8 hours with the minutes left out, not as 7 hours and 60 minutes. A half goes up, 450.5
    // to 451, which is 7 hours and 31 minutes.
    const struct {
        QList<int> nights;
        QString title;
    } cases[] = {
        // Means 450.4, 479.6 and 450.5.
        {{450, 450, 450, 451, 451},
         u"میانگین خواب ثبت‌شده ۷ ساعت و ۳۰ دقیقه بوده"_s},
        {{480, 480, 479, 479, 480}, u"میانگین خواب ثبت‌شده ۸ ساعت بوده"_s},
        {{450, 451, 450, 451}, u"میانگین خواب ثبت‌شده ۷ ساعت و ۳۱ دقیقه بوده"_s},
    };
    for (const auto &c : cases) {
        WellnessPeriodSummary s = period(int(c.nights.size()));
        for (int i = 0; i < c.nights.size(); ++i)
            s.days[i].sleepMinutes = c.nights[i];
        const QList<WellnessInsight> built = WellnessInsightEngine().build(s);
        const WellnessInsight *sleep = find(built, u"sleep-average"_s);
        ASSERT_TRUE(sleep);
        EXPECT_EQ(sleep->title, c.title);
        EXPECT_EQ(sleep->body,
                  StringX::persianNumber(qsizetype(c.nights.size())) + u" روز خواب در این بازه ثبت شده است."_s);
    }
}

TEST(WellnessInsightEngineTest, WeightWords)
{
    // The difference is shown without a sign and with one decimal, the direction being in the
    // title. 82.25 - 80 is exactly 2.25 and has to read 2.3, so a format that rounds ties to even
    // would fail here. Equal weights get a body of their own without a number.
    const struct {
        double first, last;
        QString title, body;
    } cases[] = {
        {82.0, 80.5, u"وزن ثبت‌شده در این بازه کاهش داشته"_s,
         u"فاصله اولین و آخرین ثبت وزن حدود ۱٫۵ کیلوگرم است."_s},
        {80.0, 82.25, u"وزن ثبت‌شده در این بازه افزایش داشته"_s,
         u"فاصله اولین و آخرین ثبت وزن حدود ۲٫۳ کیلوگرم است."_s},
        {80.0, 80.0, u"وزن ثبت‌شده در این بازه بدون تغییر داشته"_s,
         u"اولین و آخرین ثبت وزن این بازه برابر بوده‌اند."_s},
    };
    for (const auto &c : cases) {
        WellnessPeriodSummary s = period(3);
        s.days[0].weightEntryCount = 1;
        s.days[0].weightKg = c.first;
        s.days[2].weightEntryCount = 1;
        s.days[2].weightKg = c.last;
        // The first and last weight are fields of the summary that do not follow from the days by
        // themselves, so they are set by hand to match.
        s.firstWeightKg = c.first;
        s.firstWeightAt = s.days[0].date;
        s.lastWeightKg = c.last;
        s.lastWeightAt = s.days[2].date;
        const QList<WellnessInsight> built = WellnessInsightEngine().build(s);
        const WellnessInsight *weight = find(built, u"weight-change"_s);
        ASSERT_TRUE(weight);
        EXPECT_EQ(weight->title, c.title);
        EXPECT_EQ(weight->body, c.body);
    }
}

TEST(WellnessInsightEngineTest, ActivityEnergyPatternNeedsTwoOfEachAndAClearGap)
{
    // Means of 8.5 and 7.5 give a gap of 1.0, which is enough; 5.5 against 7.5 gives 2.0 the other
    // way. 8 against 7.5 is only 0.5 and stays silent. In the last row the gap is wide, but a
    // single quiet day is too few.
    const struct {
        QList<double> active, quiet;
        QString body;
    } cases[] = {
        {{8, 9},
         {7, 8},
         u"در روز‌های دارای فعالیت، میانگین انرژی حدود ۱٫۰ امتیاز بالاتر بوده. این الگو به‌تنهایی علت را مشخص نمی‌کند."_s},
        {{5, 6},
         {7, 8},
         u"در روز‌های دارای فعالیت، میانگین انرژی حدود ۲٫۰ امتیاز پایین‌تر بوده. این الگو به‌تنهایی علت را مشخص نمی‌کند."_s},
        {{8, 8}, {7, 8}, {}},
        {{8, 9, 9}, {5}, {}},
    };
    for (const auto &c : cases) {
        WellnessPeriodSummary s = period(int(c.active.size() + c.quiet.size()));
        int i = 0;
        for (double energy : c.active) {
            // A step record is enough to make the day active, even with no step count set.
            s.days[i].stepRecordCount = 1;
            s.days[i++].energy = energy;
        }
        // Goes on with the same index, so the quiet days follow the active ones and each day gets
        // one energy value.
        for (double energy : c.quiet)
            s.days[i++].energy = energy;
        const QList<WellnessInsight> built = WellnessInsightEngine().build(s);
        const WellnessInsight *pattern = find(built, u"activity-energy-cooccurrence"_s);
        SCOPED_TRACE(c.body.toStdString());
        // Rows without a text expect that no such insight is built.
        if (c.body.isEmpty()) {
            EXPECT_FALSE(pattern);
        } else {
            ASSERT_TRUE(pattern);
            EXPECT_EQ(pattern->kind, WellnessInsightKind::crossFeature);
            EXPECT_EQ(pattern->body, c.body);
        }
    }
}

TEST(WellnessInsightEngineTest, AllRulesFiringKeepTheFiveFirst)
{
    WellnessPeriodSummary s = period(4);
    for (int i = 0; i < 4; ++i) {
        WellnessDaySummary &d = s.days[i];
        d.foodEntryCount = 1;
        d.calories = 1500;
        d.waterEntryCount = 1;
        // Three of four days reach 2000 ml, which gives the 75 % in the water title. The calories
        // give the same figure another way, 1500 / 2000.
        d.waterMl = i < 3 ? 2000 : 1000;
        d.weightEntryCount = 1;
        d.weightKg = 80 - i;
        d.sleepMinutes = 420;
        d.checkInCount = 1;
        d.morningMood = 6;
        // The two active days have an energy of 9 and the others 6, a gap of 3 with two days on
        // each side, so the activity and energy pattern qualifies as well.
        d.energy = i < 2 ? 9 : 6;
        if (i < 2) {
            d.fitnessActivityCount = 1;
            // The total is rounded, not each day: 30.4 + 30.4 = 60.8 reads as 61, where rounding
            // each day first would give 60.
            d.fitnessActivityMinutes = 30.4;
            d.completedWorkouts = 1;
        }
    }
    s.firstWeightKg = 80;
    s.firstWeightAt = s.days[0].date;
    s.lastWeightKg = 77;
    s.lastWeightAt = s.days[3].date;
    const QList<WellnessInsight> insights = WellnessInsightEngine().build(s);
    ASSERT_EQ(insights.size(), 5);
    // A lower number comes first. More rules than five apply to this period, so the list is cut
    // after sorting and the highest numbers fall away.
    const int priorities[] = {10, 20, 25, 30, 40};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(insights[i].priority, priorities[i]);
    // Seven domains, because sleep, energy and mood count separately here, next to food, water,
    // weight and activity; the cycle has no record.
    EXPECT_EQ(insights[0].title, u"در این بازه از ۷ حوزه ثبت داری"_s);
    EXPECT_EQ(insights[1].title, u"هدف آب در ۷۵٪ روز‌های ثبت‌شده کامل شده"_s);
    EXPECT_EQ(insights[3].title, u"میانگین کالری ثبت‌شده ۷۵٪ هدف روزانه بوده"_s);
    EXPECT_EQ(
        insights[4].body,
        u"۶۱ دقیقه فعالیت مستقیم و ۲ تمرین تکمیل‌شده در داده‌های ثبت‌شده دیده می‌شود."_s);
}

} // namespace
} // namespace vevuvi
