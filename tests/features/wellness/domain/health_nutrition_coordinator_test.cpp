/*
 * Checks how protein, carbohydrate and fat targets follow from a goal mode, a calorie goal and a
 * reference weight, first on the calculator alone and then through the coordinator that feeds it.
 * The calculator part is a table of inputs with worked grams. The coordinator part puts a fake
 * weight store behind it, whose failure flag the test flips between calls, and looks at which
 * weight is picked for a date.
 */
#include "features/wellness/domain/health_nutrition_coordinator.h"

#include "core/errors/core_error.h"
#include "features/weight/domain/weight_repository.h"
#include "support/nutrition_repository_stub.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

TEST(NutritionMacroTargetCalculatorTest, WorkedValues)
{
    const std::optional<double> none;
    // Grams are rounded to one decimal. Without a reference weight 2000 kcal split 25/45/30: 500 /
    // 4 = 125, 900 / 4 = 225, 600 / 9 = 66.7. At 70 kg and lose, protein is 1.6 * 70 = 112, fat
    // keeps its 30 % and carbohydrate takes the rest, (2000 - 448 - 600) / 4 = 238. For maintain
    // the middle of 60 and 70 gives 65 kg, and 1.4 * 65 = 91. A goal of 0 or NaN is worked out as
    // 2000.
    const struct {
        WeightGoalMode mode;
        double calories;
        std::optional<double> latest, min, max;
        double protein, carbohydrate, fat;
        NutritionMacroTargetBasis basis;
        std::optional<double> reference;
    } cases[] = {
        {WeightGoalMode::none, 2000, none, none, none, 125.0, 225.0, 66.7, NutritionMacroTargetBasis::calorieGoal,
         none},
        {WeightGoalMode::lose, 2000, 70, none, none, 112.0, 238.0, 66.7, NutritionMacroTargetBasis::weightAndGoal,
         70.0},
        {WeightGoalMode::gain, 1500, 120, none, none, 131.3, 131.3, 50.0, NutritionMacroTargetBasis::weightAndGoal,
         120.0},
        {WeightGoalMode::maintain, 0, none, 60, 70, 91.0, 259.0, 66.7, NutritionMacroTargetBasis::weightAndGoal, 65.0},
        {WeightGoalMode::none, 2500, 19.9, none, none, 156.3, 281.3, 83.3, NutritionMacroTargetBasis::calorieGoal,
         none},
        // One end of the range alone gives no reference weight.
        {WeightGoalMode::lose, 2000, none, 60, none, 125.0, 225.0, 66.7, NutritionMacroTargetBasis::calorieGoal, none},
        // A heavy user on a low goal: protein capped at 35 %, carbohydrate never below 0.
        {WeightGoalMode::gain, 800, 200, none, none, 70.0, 70.0, 26.7, NutritionMacroTargetBasis::weightAndGoal, 200.0},
        {WeightGoalMode::none, std::nan(""), 400, none, none, 125.0, 225.0, 66.7,
         NutritionMacroTargetBasis::calorieGoal, none},
    };
    const NutritionMacroTargetCalculator calculator;
    for (const auto &c : cases) {
        const NutritionMacroTargets t = calculator.calculate(c.mode, c.calories, {c.latest, c.min, c.max});
        SCOPED_TRACE(c.calories);
        EXPECT_DOUBLE_EQ(t.proteinGrams, c.protein);
        EXPECT_DOUBLE_EQ(t.carbohydrateGrams, c.carbohydrate);
        EXPECT_DOUBLE_EQ(t.fatGrams, c.fat);
        EXPECT_EQ(t.basis, c.basis);
        EXPECT_EQ(t.referenceWeightKg, c.reference);
    }
}

// Both entry reads return the whole list whatever range is asked for, so the choice of an entry
// has to come from the coordinator. The fail flag reaches getEntries alone.
class Weighed final : public WeightRepository {
public:
    QList<WeightEntry> entries;
    WeightSettings settings;
    bool fail = false;
    QCoro::Task<QList<WeightEntry>> getEntries() override
    {
        // The co_return makes this a coroutine, so the exception is kept in the task and surfaces
        // where the task is awaited, not at the call.
        if (fail)
            throw StateError(u"closed"_s);
        co_return QList<WeightEntry>(entries);
    }
    QCoro::Task<QList<WeightEntry>> getEntriesForRange(DateTime, DateTime) override
    {
        co_return QList<WeightEntry>(entries);
    }
    QCoro::Task<WeightSettings> getSettings() override { co_return WeightSettings(settings); }
    QCoro::Task<void> saveEntry(WeightEntry) override { co_return; }
    QCoro::Task<void> deleteEntry(QString) override { co_return; }
    QCoro::Task<void> saveSettings(WeightSettings) override { co_return; }
};

TEST(HealthNutritionCoordinatorTest, UsesTheLatestWeightUpToTheEndOfTheDay)
{
    const auto food = std::make_shared<testing::NutritionRepositoryStub>();
    const auto weight = std::make_shared<Weighed>();
    weight->settings.goalMode = WeightGoalMode::lose;
    weight->entries = {WeightEntry{.id = u"next"_s, .weightKg = 100, .recordedAt = DateTime::local(2025, 6, 16)},
                       WeightEntry{.id = u"late"_s, .weightKg = 80, .recordedAt = DateTime::local(2025, 6, 15, 23, 59)},
                       WeightEntry{.id = u"early"_s, .weightKg = 70, .recordedAt = DateTime::local(2025, 6, 1)}};
    HealthNutritionCoordinator coordinator(food, weight, nullptr);
    // A date stands for its whole day: asked at 08:00 on the 15th, the 23:59 entry of that day
    // counts and the one at midnight of the 16th does not. Before the first entry there is no
    // reference weight.
    const struct {
        DateTime date;
        std::optional<double> reference;
    } cases[] = {
        {DateTime::local(2025, 6, 15, 8), 80.0},
        {DateTime::local(2025, 6, 16, 0, 1), 100.0},
        {DateTime::local(2025, 6, 10), 70.0},
        {DateTime::local(2025, 5, 31, 23), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(testing::waitFor(coordinator.getNutritionMacroTargets(c.date)).referenceWeightKg, c.reference);
    // The entries would still give 80 kg for the 15th, but a failed read counts as no weight, so
    // protein falls back to 25 % of 2000 kcal, 500 / 4 = 125, although the mode is lose.
    weight->fail = true;
    const NutritionMacroTargets fallback =
        testing::waitFor(coordinator.getNutritionMacroTargets(DateTime::local(2025, 6, 15)));
    EXPECT_EQ(fallback.basis, NutritionMacroTargetBasis::calorieGoal);
    EXPECT_EQ(fallback.proteinGrams, 125);
}

} // namespace
} // namespace vevuvi
