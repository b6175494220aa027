/*
 * Checks how a food serving is scaled and put into Persian words. Nearly all cases start from one
 * serving measured in grams, changed where a test needs a label or another unit. Labels and
 * descriptions build on the unit names and number format that are tested on their own before them,
 * so a fault there shows up in several tests.
 */
#include "features/nutrition/domain/entities/food_serving.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Weight equals amount, and fat is left unset to show what scaling does with a missing value.
FoodServing grams(double amount)
{
    FoodServing serving;
    serving.id = 1;
    serving.foodId = u"rice"_s;
    serving.amount = amount;
    serving.unit = u"g"_s;
    serving.weightGrams = amount;
    serving.calories = 130;
    serving.protein = 2.7;
    return serving;
}

TEST(FoodServingTest, ScalesEveryPresentValue)
{
    // Amount, weight and nutrients all grow by the factor: 130 × 1.5 = 195 and 2.7 × 1.5 = 4.05. A
    // missing value stays missing and does not become 0.
    const FoodServing scaled = grams(100).scaled(1.5);
    EXPECT_EQ(scaled.amount, 150);
    EXPECT_EQ(scaled.weightGrams, 150.0);
    EXPECT_DOUBLE_EQ(*scaled.calories, 195);
    EXPECT_DOUBLE_EQ(*scaled.protein, 4.05);
    EXPECT_EQ(scaled.fat, std::nullopt);
    // A factor that is not above 0 gives the serving back unchanged.
    for (const double factor : {0.0, -2.0}) {
        const FoodServing same = grams(100).scaled(factor);
        EXPECT_EQ(same.amount, 100);
        EXPECT_EQ(same.calories, 130.0);
    }
}

TEST(FoodServingTest, LocalizesUnits)
{
    // Matching ignores case, outer spaces and a final dot. An unknown unit comes back exactly as
    // given, spaces included, and fl oz is not mistaken for oz.
    const struct {
        QString unit;
        QString persian;
    } cases[] = {
        {u"Tbsp."_s, u"قاشق غذاخوری"_s},
        {u" tbsp "_s, u"قاشق غذاخوری"_s},
        {u"TSP"_s, u"قاشق چای‌خوری"_s},
        {u"mg"_s, u"میلی‌گرم"_s},
        {u"Millilitres"_s, u"میلی‌لیتر"_s},
        {u"each"_s, u"عدد"_s},
        {u"oz"_s, u"اونس"_s},
        {u"fl oz"_s, u"fl oz"_s},
        {u" Handful "_s, u" Handful "_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FoodServing::localizedUnit(c.unit), c.persian) << c.unit.toStdString();
}

TEST(FoodServingTest, FormatsNumbersWithoutNeedlessDecimals)
{
    // At most two decimals remain after rounding, and trailing zeros go: 2.999 becomes 3.
    const struct {
        double value;
        QString text;
    } cases[] = {{2.0, u"2"_s}, {1.5, u"1.5"_s}, {0.333, u"0.33"_s}, {2.999, u"3"_s}, {150, u"150"_s}, {0.5, u"0.5"_s}};
    for (const auto &c : cases)
        EXPECT_EQ(FoodServing::formatNumber(c.value), c.text) << c.value;
}

TEST(FoodServingTest, LabelsAndDescriptionsInPersian)
{
    const auto labelled = [](std::optional<QString> persian, std::optional<QString> english) {
        FoodServing serving = grams(100);
        serving.persianLabel = std::move(persian);
        serving.englishLabel = std::move(english);
        serving.unit = u"cup"_s;
        serving.amount = 1;
        return serving;
    };
    // A non-blank Persian label wins over the English one, whose leading number and unit are
    // translated only if the unit is known. Without labels the quantity multiplies the amount, 2 ×
    // 100 giving 200 grams. A quantity of 0 or below counts as 1.
    const struct {
        FoodServing serving;
        double quantity;
        QString label;
        QString description;
    } cases[] = {
        {labelled(std::nullopt, u"1 cup, chopped"_s), 2, u"۱ پیمانه, chopped"_s, u"۲ × ۱ پیمانه, chopped"_s},
        {labelled(std::nullopt, u"1 medium apple"_s), 1, u"1 medium apple"_s, u"۱ × 1 medium apple"_s},
        {labelled(std::nullopt, u" 1.5 oz "_s), 1, u"۱٫۵ اونس"_s, u"۱ × ۱٫۵ اونس"_s},
        {labelled(u"یک لیوان"_s, u"1 cup"_s), 0.5, u"یک لیوان"_s, u"۰٫۵ × یک لیوان"_s},
        {labelled(u"   "_s, u"1 cup"_s), 0, u"۱ پیمانه"_s, u"۱ × ۱ پیمانه"_s},
        {grams(100), 2, u"۱۰۰ گرم"_s, u"۲۰۰ گرم"_s},
        {grams(100), -1, u"۱۰۰ گرم"_s, u"۱۰۰ گرم"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        EXPECT_EQ(c.serving.displayLabel(), c.label);
        EXPECT_EQ(c.serving.quantityDescription(c.quantity), c.description);
    }
}

} // namespace
} // namespace vevuvi
