// The water and weight sections: today's intakes against the goal, and the newest weights,
// the week's change and the distance to the target band.
#include "features/home_widgets/snapshot/home_widget_health_sections.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// 2025-03-30 in Berlin has 23 hours.
const DayBoundary kHealthShortDay = DayBoundary::forDate(DateTime::local(2025, 3, 30));

WaterIntake healthIntake(const QString &id, double ml, DateTime at)
{
    return WaterIntake{id, ml, at};
}

// The expected figures come from one intake of 250 ml and six of 100 ml: 250 + 600 = 850 ml in 7
// entries. The two 900 ml intakes lie just outside the day, so counting either would give 1750.
TEST(HomeWidgetHealthSectionsTest, WaterSumsTodaysIntakes_LatestFirst_AgainstAGoalOfAtLeastOneMl)
{
    // The intakes at 23:59 the evening before and at 00:00 the day after fix both edges of the
    // day, the end being exclusive. As this day has 23 hours, an end taken as start plus 24 hours
    // would fall at 01:00 on the 31st and let in "tomorrow".
    QList<WaterIntake> intakes{
        healthIntake(u"yesterday"_s, 900, DateTime::local(2025, 3, 29, 23, 59)),
        healthIntake(u"tomorrow"_s, 900, DateTime::local(2025, 3, 31)),
        healthIntake(u"last"_s, 250, DateTime::local(2025, 3, 30, 23, 30)),
    };
    // Hours 6 to 11 are appended after the 23:30 intake, so the list is not in time order and the
    // section has to sort it itself.
    for (int hour = 6; hour < 12; ++hour)
        intakes << healthIntake(u"h"_s + QString::number(hour), 100, DateTime::local(2025, 3, 30, hour));

    struct Case {
        const char *name;
        double goal;
        double goalMl;
        double rate;
    };
    // The rate is the amount over the goal, capped at 1: 850 / 1700 = 0.5, while 850 / 500 = 1.7
    // becomes 1.0. A goal of 0 is raised to 1 ml, which keeps the division defined and gives 850 /
    // 1, again capped to 1.0.
    const Case cases[] = {
        {"under the goal", 1700, 1700, 0.5},
        {"over the goal", 500, 500, 1.0},
        {"no goal", 0, 1, 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HydrationSettings settings;
        settings.dailyGoalMl = c.goal;
        const ValueMap section = homeWidgetWaterSection(settings, intakes, kHealthShortDay);
        // A list comparison covers order as well as content, so moving a key in the section fails
        // here just as dropping one does.
        EXPECT_EQ(section.keys(),
                  (ValueList{u"amountMl"_s, u"goalMl"_s, u"rate"_s, u"entryCount"_s, u"lastAt"_s, u"recent"_s}));
        EXPECT_EQ(section.value(u"amountMl"_s), Value(850.0));
        EXPECT_EQ(section.value(u"goalMl"_s), Value(c.goalMl));
        EXPECT_EQ(section.value(u"rate"_s), Value(c.rate));
        EXPECT_EQ(section.value(u"entryCount"_s), Value(qint64(7)));
        EXPECT_EQ(section.value(u"lastAt"_s), Value(DateTime::local(2025, 3, 30, 23, 30)));
        const ValueList recent = section.value(u"recent"_s).toList();
        // Seven intakes count but six are listed. This is an assertion that ends the test, since
        // at(5) below needs a sixth item.
        ASSERT_EQ(recent.size(), 6);
        EXPECT_EQ(recent.at(0),
                  Value(ValueMap{{u"amountMl"_s, 250.0}, {u"at"_s, DateTime::local(2025, 3, 30, 23, 30)}}));
        // Latest first, the list runs 23:30, 11:00, 10:00, 9:00, 8:00, 7:00. The 6:00 intake is
        // the one cut, though it still counts in the amount and in entryCount.
        EXPECT_EQ(recent.at(5).get(u"at"_s), Value(DateTime::local(2025, 3, 30, 7)));
    }

    // With no intakes the amount and the rate are plain zeros, while lastAt is null because there
    // is no time to give.
    const ValueMap empty = homeWidgetWaterSection(HydrationSettings{}, {}, kHealthShortDay);
    EXPECT_EQ(empty.value(u"amountMl"_s), Value(0.0));
    EXPECT_EQ(empty.value(u"rate"_s), Value(0.0));
    EXPECT_TRUE(empty.value(u"lastAt"_s).isNull());
}

// A fixed moment that serves both as the age reference of the test weights and as the "now" passed
// to the section, so the week's edge does not depend on the real clock.
const DateTime kHealthNow = DateTime::utc(2025, 3, 21, 12);

// The age counts back from kHealthNow, so a larger value means an older entry. The id is made from
// the weight, so entries that need distinct ids need distinct weights.
WeightEntry healthWeight(double kg, Duration ago)
{
    return WeightEntry{u"w"_s + QString::number(kg), kg, kHealthNow - ago};
}

// An empty optional leaves that setting unset, which the cases use for a band with one end and for
// a missing height. The goal mode is fixed to lose, which is why the weight test expects "lose" in
// each case.
WeightSettings healthBand(std::optional<double> heightCm, std::optional<double> min, std::optional<double> max)
{
    WeightSettings settings;
    settings.goalMode = WeightGoalMode::lose;
    settings.heightCm = heightCm;
    settings.targetMinKg = min;
    settings.targetMaxKg = max;
    return settings;
}

TEST(HomeWidgetHealthSectionsTest, WeightTakesTheNewestEntries_TheWeeksChange_AndTheDistanceToTheBand)
{
    // Out of order on purpose: by age the weights are 77.5 (1 hour), 78 (3 days), 79 (6 days) and
    // 80 (10 days). The newest two give the delta, 77.5 - 78 = -0.5. The week's change runs from
    // the oldest entry inside seven days, 77.5 - 79 = -1.5; taking in the 10-day-old one would
    // give -2.5.
    const QList<WeightEntry> recentWeek{healthWeight(80, 10 * 24h), healthWeight(79, 6 * 24h), healthWeight(77.5, 1h),
                                        healthWeight(78, 3 * 24h)};
    // Both entries are older than seven days, so there is still a latest weight and a delta, 81 -
    // 82 = -1, but no weekly change.
    const QList<WeightEntry> oldOnly{healthWeight(81, 8 * 24h), healthWeight(82, 20 * 24h)};
    struct Case {
        const char *name;
        QList<WeightEntry> entries;
        WeightSettings settings;
        // A default Value stands for null, meaning the figure cannot be worked out from the given
        // entries or settings.
        Value latest, delta, previous, bmi, distance, weekly;
    };
    // The distance is measured to the nearer edge and is positive on either side: 77.5 - 75 = 2.5
    // above, 78 - 77.5 = 0.5 below, 0 inside. With one edge unset it is null, even though 81 is
    // over the minimum of 70. A height of 0 counts as no height and gives no BMI. One entry within
    // the week is not enough for a weekly change, and without entries a complete band gives no
    // distance.
    const Case cases[] = {
        {"above the band", recentWeek, healthBand(175, 65, 75), 77.5, -0.5, 78.0, 77.5 / (1.75 * 1.75), 2.5, -1.5},
        {"inside the band", recentWeek, healthBand(175, 70, 80), 77.5, -0.5, 78.0, 77.5 / (1.75 * 1.75), 0.0, -1.5},
        {"below the band", recentWeek, healthBand(0, 78, 85), 77.5, -0.5, 78.0, Value(), 0.5, -1.5},
        {"older than a week", oldOnly, healthBand(std::nullopt, 70, std::nullopt), 81.0, -1.0, 82.0, Value(), Value(),
         Value()},
        {"one entry",
         {healthWeight(70, 1h)},
         healthBand(175, 65, 75),
         70.0,
         Value(),
         Value(),
         70.0 / (1.75 * 1.75),
         0.0,
         Value()},
        {"no entries", {}, healthBand(175, 65, 75), Value(), Value(), Value(), Value(), Value(), Value()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ValueMap section = homeWidgetWeightSection(c.settings, c.entries, kHealthNow);
        // The same keys are expected in every case, the one without entries included, so a reader
        // finds a null value and not an absent key.
        EXPECT_EQ(section.keys(), (ValueList{u"latestKg"_s, u"recordedAt"_s, u"deltaKg"_s, u"previousKg"_s,
                                             u"heightCm"_s, u"bmi"_s, u"targetMinKg"_s, u"targetMaxKg"_s,
                                             u"targetDistanceKg"_s, u"goalMode"_s, u"weeklyDeltaKg"_s, u"trend"_s}));
        EXPECT_EQ(section.value(u"latestKg"_s), c.latest);
        EXPECT_EQ(section.value(u"deltaKg"_s), c.delta);
        EXPECT_EQ(section.value(u"previousKg"_s), c.previous);
        EXPECT_EQ(section.value(u"bmi"_s), c.bmi);
        EXPECT_EQ(section.value(u"targetDistanceKg"_s), c.distance);
        EXPECT_EQ(section.value(u"weeklyDeltaKg"_s), c.weekly);
        EXPECT_EQ(section.value(u"goalMode"_s), Value(u"lose"_s));
    }
}

TEST(HomeWidgetHealthSectionsTest, WeightTrendHoldsTheSevenNewestEntries_OldestFirst)
{
    // Day 0 weighs 70 and day 8 weighs 78, so each weight tells its age. The entries go in newest
    // first, the reverse of the order the trend must have.
    QList<WeightEntry> entries;
    for (int day = 0; day < 9; ++day)
        entries << healthWeight(70 + day, day * 24h);
    const ValueList trend = homeWidgetWeightSection(WeightSettings{}, entries, kHealthNow).value(u"trend"_s).toList();
    ASSERT_EQ(trend.size(), 7);
    // Days 0 to 6 are kept and days 7 and 8 dropped, so the trend starts at 76 kg from six days
    // ago and ends at 70 kg from now.
    EXPECT_EQ(trend.first(), Value(ValueMap{{u"kg"_s, 76.0}, {u"at"_s, kHealthNow - 6 * 24h}}));
    EXPECT_EQ(trend.last(), Value(ValueMap{{u"kg"_s, 70.0}, {u"at"_s, kHealthNow}}));
}

// Fat is always 2.5 and carbohydrate is left unset, so six entries of the day sum to 15 g of fat
// and 0 of carbohydrate. Protein is unset unless the caller passes it.
FoodEntry healthFood(const QString &name, double calories, MealType meal, DateTime at,
                     std::optional<double> protein = {})
{
    FoodEntry entry;
    entry.id = name;
    entry.name = name;
    entry.calories = calories;
    entry.mealType = meal;
    entry.consumedAt = at;
    entry.protein = protein;
    entry.fat = 2.5;
    return entry;
}

TEST(HomeWidgetHealthSectionsTest, NutritionSumsTodaysEntries_AMissingValueAddingNothing_LatestFiveFirst)
{
    // The dinner of the day before has 900 calories and 40 of protein, so it would show in both
    // sums if the day filter let it in. The snack has no protein, which must add nothing and must
    // not blank the total.
    QList<FoodEntry> entries{
        healthFood(u"دیروز"_s, 900, MealType::dinner, DateTime::local(2025, 3, 29, 21), 40),
        healthFood(u"چای"_s, 50, MealType::snack, DateTime::local(2025, 3, 30, 23, 30)),
    };
    // Five breakfasts at 7:00 to 11:00 bring the day to 50 + 5 * 150 = 800 calories and 5 * 10 =
    // 50 of protein.
    for (int hour = 7; hour < 12; ++hour)
        entries << healthFood(u"غذا "_s + QString::number(hour), 150, MealType::breakfast,
                              DateTime::local(2025, 3, 30, hour), 10);

    struct Case {
        const char *name;
        double goal;
        double rate;
    };
    // 800 / 1600 = 0.5, and 800 / 400 = 2 is capped to 1.0. Unlike the water section, a goal of 0
    // is not raised: it is returned as 0 and the rate is 0, not 1.
    const Case cases[] = {{"under the goal", 1600, 0.5}, {"over the goal", 400, 1.0}, {"no goal", 0, 0.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ValueMap section = homeWidgetNutritionSection(c.goal, entries, kHealthShortDay);
        EXPECT_EQ(section.keys(), (ValueList{u"calories"_s, u"goalCalories"_s, u"rate"_s, u"protein"_s,
                                             u"carbohydrate"_s, u"fat"_s, u"entries"_s}));
        EXPECT_EQ(section.value(u"calories"_s), Value(800.0));
        EXPECT_EQ(section.value(u"goalCalories"_s), Value(c.goal));
        EXPECT_EQ(section.value(u"rate"_s), Value(c.rate));
        EXPECT_EQ(section.value(u"protein"_s), Value(50.0));
        EXPECT_EQ(section.value(u"carbohydrate"_s), Value(0.0));
        EXPECT_EQ(section.value(u"fat"_s), Value(15.0));
        const ValueList items = section.value(u"entries"_s).toList();
        // Six entries count in the sums but five are listed. The 7:00 breakfast drops out, which
        // leaves the 8:00 one last.
        ASSERT_EQ(items.size(), 5);
        // The meal is given as a Persian display label, not as the name of the enum value.
        EXPECT_EQ(items.first(), Value(ValueMap{{u"name"_s, u"چای"_s},
                                                {u"meal"_s, u"میان‌وعده"_s},
                                                {u"calories"_s, 50.0},
                                                {u"consumedAt"_s, DateTime::local(2025, 3, 30, 23, 30)}}));
        EXPECT_EQ(items.last().get(u"name"_s), Value(u"غذا 8"_s));
    }
}

TEST(HomeWidgetHealthSectionsTest, WellbeingTakesTheCheckIn_ElseTheNightlyReviewsMoodAndFocus)
{
    // The scores differ from the review's 3 and 4, so the result shows which record a value came
    // from. Sleep quality stays unset and must come out as null.
    MorningCheckIn checkIn;
    checkIn.moodScore = 7;
    checkIn.energyScore = 6;
    checkIn.focusScore = 8;
    checkIn.sleepMinutes = 420;
    NightlyReview draft;
    draft.moodScore = 3;
    draft.focusScore = 4;
    // The two reviews differ in submittedAt alone, so reviewSubmitted has to come from that field
    // and not from a review merely being there.
    NightlyReview submitted = draft;
    submitted.submittedAt = DateTime::utc(2025, 3, 30, 20);
    struct Case {
        const char *name;
        std::optional<MorningCheckIn> checkIn;
        std::optional<NightlyReview> review;
        ValueMap section;
    };
    // With both records the check-in wins: mood 7 and focus 8, not 3 and 4. A draft is enough to
    // supply mood and focus, but energy and sleep have no fallback and stay null without a
    // check-in.
    const Case cases[] = {
        {"a check-in",
         checkIn,
         submitted,
         {{u"hasCheckIn"_s, true},
          {u"energy"_s, qint64(6)},
          {u"mood"_s, qint64(7)},
          {u"focus"_s, qint64(8)},
          {u"sleepMinutes"_s, qint64(420)},
          {u"sleepQuality"_s, Value()},
          {u"reviewSubmitted"_s, true}}},
        {"a draft review only",
         std::nullopt,
         draft,
         {{u"hasCheckIn"_s, false},
          {u"energy"_s, Value()},
          {u"mood"_s, qint64(3)},
          {u"focus"_s, qint64(4)},
          {u"sleepMinutes"_s, Value()},
          {u"sleepQuality"_s, Value()},
          {u"reviewSubmitted"_s, false}}},
        {"neither",
         std::nullopt,
         std::nullopt,
         {{u"hasCheckIn"_s, false},
          {u"energy"_s, Value()},
          {u"mood"_s, Value()},
          {u"focus"_s, Value()},
          {u"sleepMinutes"_s, Value()},
          {u"sleepQuality"_s, Value()},
          {u"reviewSubmitted"_s, false}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The whole map is compared, so a key added to the section fails here until the three
        // cases list it.
        EXPECT_EQ(homeWidgetWellbeingSection(c.checkIn, c.review), c.section);
    }
}

} // namespace
} // namespace vevuvi
