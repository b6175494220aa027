// The nutrition screens' rules as tables: quantities and typed numbers, amounts, macro and hero
// texts, the seven-day labels and average, the meal sections, the serving preview and the goal.
#include "features/nutrition/ui/nutrition_view_rules.h"
#include "features/nutrition/ui/sheets/nutrition_goal_dialog.h"

#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

namespace view = nutrition_view;

TEST(NutritionViewRulesTest, QuantitiesKeepAtMostTwoDecimals)
{
    // Rounding comes before the text is built: 2.999 becomes 3 and loses its decimals, and -0.001
    // becomes a plain zero with no minus sign. NaN and infinity have no text of their own and show
    // as 1.
    const struct {
        double value;
        QString text;
    } cases[] = {{2, u"۲"_s},     {1.5, u"۱٫۵"_s}, {1.25, u"۱٫۲۵"_s},      {2.999, u"۳"_s},    {0.1, u"۰٫۱"_s},
                 {0.5, u"۰٫۵"_s}, {12, u"۱۲"_s},   {std::nan(""), u"۱"_s}, {INFINITY, u"۱"_s}, {-0.001, u"۰"_s}};
    for (const auto &c : cases) {
        // The read-back below is skipped for NaN and infinity, whose text reads as 1 and not as
        // the value that went in. For -0.001 the expected number is round(-0.1) / 100, a negative
        // zero, which adding 0.0 turns into an ordinary one.
        EXPECT_EQ(view::formatQuantity(c.value), c.text) << c.value;
        // The field shows this text and reads it back as the rounded quantity.
        if (std::isfinite(c.value))
            EXPECT_EQ(view::parseLocalizedDouble(c.text), std::round(c.value * 100) / 100 + 0.0) << c.value;
    }
}

TEST(NutritionViewRulesTest, TypedNumbersReadEveryDigitSetAndDecimalMark)
{
    // A comma is a decimal mark and not a thousands separator, so "1,000" reads as 1. Two marks,
    // an empty text and the word "nan" give no number, and neither do 400 nines, which are beyond
    // the range of a double.
    const struct {
        QString text;
        std::optional<double> value;
    } cases[] = {{u"1.5"_s, 1.5},
                 {u"۱٫۵"_s, 1.5},
                 {u"2,5"_s, 2.5},
                 {u" ٣٥٠ "_s, 350},
                 {u"۳۵۰٫۵"_s, 350.5},
                 {u"1,000"_s, 1},
                 {u"1.2.3"_s, std::nullopt},
                 {u""_s, std::nullopt},
                 {u"abc"_s, std::nullopt},
                 {u"nan"_s, std::nullopt},
                 {QString(400, u'9'), std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(view::parseLocalizedDouble(c.text), c.value) << c.text.toStdString();
}

TEST(NutritionViewRulesTest, AmountDescriptionsFallBackToOne)
{
    // The text goes through the same reading and rounding as above, so "2.999" shows as 3 and
    // "1,000" as 1. Zero is readable but is no usable amount, so it falls back to 1 just like
    // empty, malformed and overflowing input.
    const struct {
        QString amount;
        QString unit;
        QString text;
    } cases[] = {{u"1.5"_s, u"لیوان"_s, u"۱٫۵ لیوان"_s}, {u"۱٫۵"_s, u"لیوان"_s, u"۱٫۵ لیوان"_s},
                 {u"2,5"_s, u"عدد"_s, u"۲٫۵ عدد"_s},     {u"1,000"_s, u"گرم"_s, u"۱ گرم"_s},
                 {u"2.999"_s, u"برش"_s, u"۳ برش"_s},     {u""_s, u"عدد"_s, u"۱ عدد"_s},
                 {u"0"_s, u"عدد"_s, u"۱ عدد"_s},         {u"0.0"_s, u"عدد"_s, u"۱ عدد"_s},
                 {u"1.2.3"_s, u"عدد"_s, u"۱ عدد"_s},     {QString(400, u'9'), u"عدد"_s, u"۱ عدد"_s}};
    for (const auto &c : cases)
        EXPECT_EQ(view::manualAmountDescription(c.amount, c.unit), c.text) << c.amount.toStdString();
}

TEST(NutritionViewRulesTest, MacroFiguresTakeOneDecimalBelowTen)
{
    // The choice of decimals looks at the value before rounding: 9.96 is below ten, keeps one
    // decimal and so prints as "10.0", while 10.4 prints as "10". The digits stay Latin here,
    // unlike those of the quantities.
    const struct {
        double value;
        QString text;
    } cases[] = {{9.96, u"10.0"_s}, {10.4, u"10"_s}, {0, u"0.0"_s}, {66.7, u"67"_s}, {67, u"67"_s}};
    for (const auto &c : cases)
        EXPECT_EQ(view::macroNumber(c.value), c.text) << c.value;
}

// Builds an entry with just the fields these rules are tested on. All entries share one fixed
// local noon, so no result depends on the day the test runs.
FoodEntry eaten(const QString &id, const QString &name, double calories, MealType meal)
{
    FoodEntry entry;
    entry.id = id;
    entry.name = name;
    entry.calories = calories;
    entry.mealType = meal;
    entry.consumedAt = DateTime::local(2025, 4, 3, 12, 0);
    return entry;
}

TEST(NutritionViewRulesTest, TheHeroTellsWhatIsLeftOrHowFarOver)
{
    // Eaten is rounded before the subtraction. For 517.5 that gives 2000 - 518 = 1482, where
    // subtracting first would leave 1482.5 and show 1483. It also sets the turning point: 2000.4
    // counts as 2000 and is not over, 2000.5 counts as 2001 and is 1 over. A goal of 0 is treated
    // as a goal, so anything eaten is over it.
    const struct {
        double goal;
        double eaten;
        QString status;
    } cases[] = {{2000, 2600, u"۶۰۰ کالری بالاتر از هدف"_s},
                 {2000, 2000, u"۰ کالری باقی مانده"_s},
                 // What is left is the goal less the whole number shown as eaten (1880 here).
                 {2000, 1879.5, u"۱۲۰ کالری باقی مانده"_s},
                 {2000, 517.5, u"۱۴۸۲ کالری باقی مانده"_s},
                 {2000, 2000.4, u"۰ کالری باقی مانده"_s},
                 {2000, 2000.5, u"۱ کالری بالاتر از هدف"_s},
                 {1999.6, 1000, u"۱۰۰۰ کالری باقی مانده"_s},
                 {0, 10, u"۱۰ کالری بالاتر از هدف"_s}};
    for (const auto &c : cases) {
        // One entry carries the whole amount, so the summary's total is exactly the value of the
        // row.
        const DailyCalorieSummary summary(c.goal, {eaten(u"e"_s, u"غذا"_s, c.eaten, MealType::lunch)});
        EXPECT_EQ(view::heroStatusText(summary), c.status) << c.goal << " " << c.eaten;
    }
}

TEST(NutritionViewRulesTest, SevenDayLabelsAreGregorianDaysAcrossTheMonthEnd)
{
    // The list runs from the oldest day to the given one: six days before 3 April is 28 March, and
    // 31 March is followed by 1.
    EXPECT_EQ(view::lastSevenDayLabels(DateTime::local(2025, 4, 3, 9, 30)),
              (QStringList{u"۲۸"_s, u"۲۹"_s, u"۳۰"_s, u"۳۱"_s, u"۱"_s, u"۲"_s, u"۳"_s}));
}

TEST(NutritionViewRulesTest, TheWeeklyAverageCountsEveryValueOfTheList)
{
    EXPECT_EQ(view::weeklyAverageLabel({}), u"بدون داده"_s);
    // The divisor is the length of the list and not a fixed seven: 300 / 2 = 150.
    EXPECT_EQ(view::weeklyAverageLabel({100, 200}), u"میانگین ۱۵۰"_s);
    // Days of zero count too: 1400 / 7 = 200. Leaving them out would give 1400.
    EXPECT_EQ(view::weeklyAverageLabel({0, 0, 0, 0, 0, 0, 1400}), u"میانگین ۲۰۰"_s);
}

TEST(NutritionViewRulesTest, MealSectionsAreTheFourFixedOnesThenTheOnesWithEntries)
{
    using M = MealType;
    // These four are shown even when nothing is logged, in this order.
    const QList<M> fixed{M::breakfast, M::lunch, M::dinner, M::snack};
    const struct {
        // The extra sections keep an order of their own: other is logged before afternoonSnack in
        // one row, yet is shown after it.
        QList<M> logged;
        QList<M> shown;
    } cases[] = {{{}, fixed},
                 {{M::breakfast}, fixed},
                 {{M::afternoonSnack}, fixed + QList<M>{M::afternoonSnack}},
                 {{M::other, M::afternoonSnack}, fixed + QList<M>{M::afternoonSnack, M::other}},
                 {{M::other}, fixed + QList<M>{M::other}}};
    for (const auto &c : cases) {
        QList<FoodEntry> entries;
        for (const M meal : c.logged)
            entries << eaten(QString::number(entries.size()), u"غذا"_s, 100, meal);
        EXPECT_EQ(view::mealTypesFor(entries), c.shown) << c.logged.size();
    }
}

TEST(NutritionViewRulesTest, LeadingNamesSkipBlankOnes)
{
    // The blank entry still uses up one of the two leading places, so the third name does not move
    // up to join the second.
    EXPECT_EQ(
        view::leadingNames({eaten(u"1"_s, u"  "_s, 1, MealType::lunch), eaten(u"2"_s, u"سیب"_s, 1, MealType::lunch),
                            eaten(u"3"_s, u"نان"_s, 1, MealType::lunch)}),
        u"سیب"_s);
    EXPECT_EQ(
        view::leadingNames({eaten(u"1"_s, u"چای"_s, 1, MealType::lunch), eaten(u"2"_s, u"سیب"_s, 1, MealType::lunch),
                            eaten(u"3"_s, u"نان"_s, 1, MealType::lunch)}),
        u"چای • سیب"_s);
}

TEST(NutritionViewRulesTest, TheServingPreviewFallsBackToTheValuesPer100Grams)
{
    FoodItem food;
    food.id = u"f"_s;
    food.caloriesPer100g = 150;
    food.proteinPer100g = 10;
    // Only fat is set among the serving's nutrients. Two servings of 100 g weigh 200 g, so fat is
    // the serving's own 3 * 2 = 6, while protein comes from the food as 10 * 200 / 100 = 20.
    FoodServing serving;
    serving.foodId = u"f"_s;
    serving.amount = 100;
    serving.unit = u"g"_s;
    serving.weightGrams = 100;
    serving.fat = 3;
    const view::ServingPreview preview = view::servingPreview(food, serving, 2);
    EXPECT_EQ(preview.calories, 300);
    EXPECT_EQ(preview.weightGrams, 200);
    EXPECT_EQ(preview.protein, 20);
    EXPECT_EQ(preview.fat, 6);
    // Neither the serving nor the food has a carbohydrate value. It stays unknown instead of
    // becoming 0, and is shown as a dash further down.
    EXPECT_EQ(preview.carbohydrate, std::nullopt);
    EXPECT_EQ(view::valueText(preview.calories, u"kcal"_s), u"۳۰۰٫۰ kcal"_s);
    EXPECT_EQ(view::valueText(preview.carbohydrate, u"g"_s), u"—"_s);
    // A search row keeps the number and its Latin unit together left to right.
    EXPECT_EQ(view::per100Text(food), u"\u2066۱۵۰ kcal\u2069"_s);
    // Without any calorie value the row stays empty.
    food.caloriesPer100g.reset();
    EXPECT_EQ(view::servingPreview(food, serving, 2).calories, std::nullopt);
}

TEST(NutritionViewRulesTest, TheGoalDialogReadsAnyDigitsAndSendsNothingForTheStoredGoal)
{
    // No value means that there is nothing to send, whether the text is unreadable or equals the
    // stored goal of 2000 in either digit set. A comma is refused here, whereas
    // parseLocalizedDouble takes it as a decimal mark.
    const struct {
        QString text;
        std::optional<double> goal;
    } cases[] = {{u"1800"_s, 1800},         {u" 2200.5 "_s, 2200.5},   {u"۱۸۰۰"_s, 1800},
                 {u"۲۰۰۰"_s, std::nullopt}, {u"2000"_s, std::nullopt}, {u"abc"_s, std::nullopt},
                 {u"NaN"_s, std::nullopt},  {u""_s, std::nullopt},     {u"1,800"_s, std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(NutritionGoalDialog::parseGoal(c.text, 2000), c.goal) << c.text.toStdString();
}

} // namespace
} // namespace vevuvi
