// What the today summary cards show: the water, weight and calorie lines from their machines'
// states.
#include "features/dashboard/presentation/today_section_texts.h"

#include "core/extensions/ltr_measurement.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Builds the expected weight texts, so those cases need not spell out the measurement format by
// hand.
QString ltr(const QString &value, const QString &unit)
{
    return ltrMeasurement(value, unit);
}

// ---- Nutrition, water, weight ----

struct NutritionCase {
    const char *name;
    double target;
    QList<double> calories;
    QString amounts;
    // Bar fill from 0 to 1, capped at 1 even when the target is exceeded.
    double progress;
    bool over;
    QString entries;
};

TEST(TodaySummaryTexts, Nutrition_LineBarAndCount)
{
    // 750 of 600 would be 1.25, so the bar stops at 1 and the over flag carries the excess. With a
    // target of 0 the bar stays at 0 instead of dividing by zero, yet eating 10 is over the
    // target. Rounding applies only to the text: 750.5 and 2000.5 print as 751 and 2001, where
    // rounding halves to even would give 750 and 2000, while progress uses the exact values.
    const NutritionCase cases[] = {
        {"over target", 600, {750}, u"\u2066۷۵۰ / ۶۰۰ kcal\u2069"_s, 1, true, u"۱ ثبت غذایی امروز"_s},
        {"no target, nothing eaten", 0, {}, u"\u2066۰ / ۰ kcal\u2069"_s, 0, false, u"هنوز غذایی ثبت نشده"_s},
        {"no target, something eaten", 0, {10}, u"\u2066۱۰ / ۰ kcal\u2069"_s, 0, true, u"۱ ثبت غذایی امروز"_s},
        {"halves away from zero",
         2000.5,
         {500, 250.5},
         u"\u2066۷۵۱ / ۲۰۰۱ kcal\u2069"_s,
         750.5 / 2000.5,
         false,
         u"۲ ثبت غذایی امروز"_s},
    };
    for (const NutritionCase &c : cases) {
        NutritionState state;
        state.targetCalories = c.target;
        // The entries all share one id, so the count line has to come from the number of entries
        // and not from distinct ids.
        for (double calories : c.calories)
            state.entries.append(FoodEntry{.id = u"f"_s, .name = u"غذا"_s, .calories = calories, .consumedAt = {}});
        const NutritionCardTexts texts = nutritionCardTexts(state);
        EXPECT_EQ(texts.amounts, c.amounts) << c.name;
        EXPECT_DOUBLE_EQ(texts.progress, c.progress) << c.name;
        EXPECT_EQ(texts.overTarget, c.over) << c.name;
        EXPECT_PERSIAN_EQ(texts.entriesLine, c.entries) << c.name;
    }
}

TEST(TodaySummaryTexts, WaterLitres_WholeWithoutDecimals_OthersWithTwo)
{
    // Input is in millilitres: 2000 prints as a bare 2, 1500 keeps both decimals, and 333 is
    // rounded to 0.33.
    const std::pair<double, QString> cases[] = {
        {2000, u"۲"_s}, {1500, u"۱٫۵۰"_s}, {333, u"۰٫۳۳"_s}, {750, u"۰٫۷۵"_s}, {0, u"۰"_s}};
    for (const auto &[ml, text] : cases)
        EXPECT_EQ(waterLiters(ml), text) << ml;
}

TEST(TodaySummaryTexts, Water_AmountsProgressAndQuickAmount)
{
    WaterMachineState state;
    state.status = WaterStatus::ready;
    state.hydrationSettings = HydrationSettings{.dailyGoalMl = 2000, .quickAddAmountsMl = {}};
    state.waterEntries = {WaterEntry{.id = u"a"_s, .amountMl = 500, .consumedAt = {}},
                          WaterEntry{.id = u"b"_s, .amountMl = 250, .consumedAt = {}}};
    WaterCardTexts texts = waterCardTexts(state);
    EXPECT_EQ(texts.amounts, u"۰٫۷۵ / ۲ لیتر"_s);
    // 500 + 250 = 750 ml drunk, and 750 / 2000 = 0.375.
    EXPECT_DOUBLE_EQ(texts.progress, 0.375);
    // An empty list offers 250 ml.
    EXPECT_EQ(texts.quickAmountMl, 250);
    EXPECT_PERSIAN_EQ(texts.quickAddLabel, u"۲۵۰ میلی‌لیتر"_s);
    EXPECT_FALSE(texts.saving);

    // With several amounts configured, the first one, 300, is the one offered.
    state.hydrationSettings.quickAddAmountsMl = {300, 500};
    state.status = WaterStatus::saving;
    texts = waterCardTexts(state);
    EXPECT_PERSIAN_EQ(texts.quickAddLabel, u"۳۰۰ میلی‌لیتر"_s);
    EXPECT_TRUE(texts.saving);

    // The default settings: 2500 ml, first amount 250.
    EXPECT_EQ(waterCardTexts(WaterMachineState{}).amounts, u"۰ / ۲٫۵۰ لیتر"_s);
}

TEST(TodaySummaryTexts, Water_AQuickAddEndsOnItsOwnEntryOrAFailure)
{
    // The undoable entry id noted before the add. A ready state that still holds this id does not
    // prove that anything was saved.
    const std::optional<QString> noted = u"old"_s;
    struct Case {
        const char *name;
        WaterStatus status;
        std::optional<QString> id;
        std::optional<QString> message;
        bool settled;
        bool message_shown;
    };
    // An add is settled when the state is ready with a new id, or when it has failed. A refused
    // amount returns to ready with the old id, so only the id tells it from a save. The
    // confirmation also requires the machine's own saved message; a new id with another message
    // settles without one.
    const Case cases[] = {
        {"saving", WaterStatus::saving, u"old"_s, std::nullopt, false, false},
        {"refused amount keeps the old id", WaterStatus::ready, u"old"_s,
         u"مقدار آب باید بین ۵۰ تا ۵۰۰۰ میلی‌لیتر باشد."_s, false, false},
        {"saved", WaterStatus::ready, u"new"_s, u"آب ثبت شد."_s, true, true},
        {"saved with another message", WaterStatus::ready, u"new"_s, u"ثبت آب بازگردانده شد."_s, true, false},
        {"failure", WaterStatus::failure, u"old"_s, u"خطا"_s, true, false},
    };
    for (const Case &c : cases) {
        WaterMachineState state;
        state.status = c.status;
        state.undoableWaterEntryId = c.id;
        state.message = c.message;
        EXPECT_EQ(waterAddSettled(state, noted), c.settled) << c.name;
        // The confirmation is checked only for settled rows, so the last flag has no effect in the
        // others.
        if (c.settled)
            EXPECT_EQ(waterAddedMessage(state, 250).has_value(), c.message_shown) << c.name;
    }
    WaterMachineState saved;
    saved.status = WaterStatus::ready;
    saved.message = u"آب ثبت شد."_s;
    // The amount in the text comes from the argument, as the state here holds no entries.
    EXPECT_PERSIAN_EQ(*waterAddedMessage(saved, 250), u"۲۵۰ میلی‌لیتر اضافه شد."_s);
}

struct WeightCase {
    const char *name;
    WeightUnit unit;
    // Oldest first: the first value is the starting weight and the last is the latest. The test
    // sets no dates, so list position decides.
    QList<double> kilograms;
    QString value;
    QString detail;
};

TEST(TodaySummaryTexts, Weight_LatestAndChangeFromStart)
{
    // Shown in place of the change when there is none worth reporting.
    const QString hint = u"برای ثبت و مشاهده روند لمس کن"_s;
    // 80.0 - 82.4 = -2.4 kg, or about -5.3 lb, with the change converted to the chosen unit. A
    // gain of 0.04 kg would print as zero at one decimal, so the hint replaces it. 64.25 rounds up
    // to 64.3. Without entries the value is a plain sentence with no unit.
    const WeightCase cases[] = {
        {"kilograms, a loss",
         WeightUnit::kilogram,
         {82.4, 80.0},
         ltr(u"۸۰٫۰"_s, u"kg"_s),
         u"از شروع "_s + ltr(u"-۲٫۴"_s, u"kg"_s)},
        {"pounds", WeightUnit::pound, {82.4, 80.0}, ltr(u"۱۷۶٫۴"_s, u"lb"_s), u"از شروع "_s + ltr(u"-۵٫۳"_s, u"lb"_s)},
        {"a gain takes a plus",
         WeightUnit::kilogram,
         {70, 71.5},
         ltr(u"۷۱٫۵"_s, u"kg"_s),
         u"از شروع "_s + ltr(u"+۱٫۵"_s, u"kg"_s)},
        {"under 0.05 kg", WeightUnit::kilogram, {70, 70.04}, ltr(u"۷۰٫۰"_s, u"kg"_s), hint},
        {"one entry", WeightUnit::kilogram, {64.25}, ltr(u"۶۴٫۳"_s, u"kg"_s), hint},
        {"no entry", WeightUnit::pound, {}, u"هنوز ثبت نشده"_s, hint},
    };
    for (const WeightCase &c : cases) {
        WeightMachineState state;
        state.weightSettings.unit = c.unit;
        for (double kg : c.kilograms)
            state.weightEntries.append(WeightEntry{.id = u"w"_s, .weightKg = kg});
        const WeightCardTexts texts = weightCardTexts(state);
        EXPECT_EQ(texts.value, c.value) << c.name;
        EXPECT_EQ(texts.detail, c.detail) << c.name;
    }
}

} // namespace
} // namespace vevuvi
