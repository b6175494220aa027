/*
 * Checks how the two settings types are copied with changes, and the conversion between kilograms
 * and pounds. Each copy test builds a base with known values first, so that a kept value can be
 * told from a default.
 */
#include "features/water_weight/domain/entities/hydration_settings.h"
#include "features/water_weight/domain/entities/weight_settings.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

TEST(HydrationSettingsTest, CopyWithKeepsWhatIsNotGivenAndCopiesTheAmounts)
{
    const HydrationSettings base =
        HydrationSettings{}.copyWith({.quickAddAmountsMl = QList<double>{200, 400}, .remindersEnabled = true});
    // QList shares its storage between plain copies, so equal contents would not show that the
    // amounts were duplicated. The test therefore compares the data pointers too, through
    // constData, which does not detach.
    const HydrationSettings copy = base.copyWith({.dailyGoalMl = 3000});
    EXPECT_EQ(copy.dailyGoalMl, 3000);
    EXPECT_EQ(copy.quickAddAmountsMl, (QList<double>{200, 400}));
    EXPECT_TRUE(copy.remindersEnabled);
    EXPECT_EQ(copy.reminderStartHour, 8);
    EXPECT_EQ(copy.reminderEndHour, 23);
    EXPECT_EQ(copy.minimumReminderGapMinutes, 120);
    // The copy owns its list: no storage is shared with the source.
    EXPECT_NE(copy.quickAddAmountsMl.constData(), base.quickAddAmountsMl.constData());
}

TEST(WeightSettingsTest, ClearFlagsWinOverValuesGivenBesideThem)
{
    const WeightSettings base = WeightSettings{}.copyWith({.targetMinKg = 60, .targetMaxKg = 70, .heightCm = 180});
    struct Case {
        const char *name;
        WeightSettings::Changes changes;
        std::optional<double> min, max, height;
    };
    // Clearing the range empties both bounds even though 55 is given, and leaves the height at
    // 180. An absent change means keep, which is why emptying a value takes a flag.
    const Case cases[] = {
        {"clear range with a new bound", {.targetMinKg = 55, .clearTargetRange = true}, {}, {}, 180},
        {"clear height with a new height", {.heightCm = 170, .clearHeight = true}, 60, 70, {}},
        {"new lower bound only", {.targetMinKg = 58}, 58, 70, 180},
        {"nothing given", {}, 60, 70, 180},
    };
    for (const Case &c : cases) {
        const WeightSettings copy = base.copyWith(c.changes);
        EXPECT_EQ(copy.targetMinKg, c.min) << c.name;
        EXPECT_EQ(copy.targetMaxKg, c.max) << c.name;
        EXPECT_EQ(copy.heightCm, c.height) << c.name;
    }
}

TEST(WeightUnitTest, PoundsUseTheTenDecimalFactor)
{
    // 70 × 2.2046226218 = 154.323583526. Kilograms pass through unchanged, so that case is
    // compared exactly.
    EXPECT_NEAR(kilogramsToUnit(70, WeightUnit::pound), 154.323583526, 1e-9);
    EXPECT_NEAR(unitToKilograms(154.3, WeightUnit::pound), 69.98930, 1e-5);
    EXPECT_EQ(unitToKilograms(72.5, WeightUnit::kilogram), 72.5);
}

} // namespace
} // namespace vevuvi
