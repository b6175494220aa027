/*
 * Turns nutrition values into the texts and lists the screens show, and reads typed numbers back.
 * The functions keep no state and depend only on their arguments. Most number texts pass through
 * StringX for Persian digits, and missing or non-finite values are replaced before formatting, so
 * "nan" never reaches the screen. servingPreview works out a food's values by the same rule the
 * machine uses when it logs the food.
 */
#include "features/nutrition/ui/nutrition_view_rules.h"

#include "core/extensions/ltr_measurement.h"
#include "core/extensions/string_x.h"

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi::nutrition_view {

QString formatQuantity(double value)
{
    if (!std::isfinite(value))
        return u"۱"_s;
    const double whole = std::round(value);
    // A rounded negative zero compares equal to 0 and is replaced by 0.0, which would otherwise
    // print as "-0".
    if (value == whole)
        return StringX::toPersianDigits(QString::number(whole == 0 ? 0.0 : whole, 'f', 0));
    QString text = QString::number(value, 'f', 2);
    // The text always holds a decimal point here, so the loop stops at it and cannot eat zeros of
    // the whole part: 9.999 becomes "10.00", then "10.", then "10".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A tiny negative such as -0.001 has shrunk to "-0" by now and loses its sign.
    return StringX::toPersianNumberText(text == u"-0"_s ? u"0"_s : text);
}

std::optional<double> parseLocalizedDouble(const QString &text)
{
    QString plain = StringX::toAsciiDigits(text.trimmed());
    // A comma is a decimal point, never a thousands separator: "1,500" reads as 1.5.
    plain.replace(u',', u'.');
    const std::optional<double> value = StringX::toDoubleOrNull(plain);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// The amount is parsed and formatted again, not copied, so "1,50" and "1.5" give the same text.
QString manualAmountDescription(const QString &amountText, const QString &unit)
{
    const std::optional<double> parsed = parseLocalizedDouble(amountText);
    const double quantity = parsed && *parsed > 0 ? *parsed : 1.0;
    return formatQuantity(quantity) + u' ' + unit;
}

QString persianWhole(double value)
{
    if (!std::isfinite(value))
        return StringX::toPersianDigits(u"0"_s);
    const double rounded = std::round(value);
    // Values between -0.5 and 0 round to negative zero; the comparison removes the sign.
    return StringX::toPersianDigits(QString::number(rounded == 0 ? 0.0 : rounded, 'f', 0));
}

// 9.5 gives "9.5" and 12.4 gives "12"; a non-finite value counts as 0 and gives "0.0".
QString macroNumber(double value)
{
    if (!std::isfinite(value))
        value = 0;
    return QString::number(value, 'f', value < 10 ? 1 : 0);
}

QString weeklyAverageLabel(const QList<double> &values)
{
    if (values.isEmpty())
        return u"بدون داده"_s;
    double sum = 0;
    for (const double v : values)
        sum += std::isfinite(v) ? v : 0;
    // Divides by the number of values, days of 0 included: 1400 kcal eaten on one of seven days
    // gives 200. A non-finite value adds nothing but still counts as a day.
    return u"میانگین "_s + persianWhole(sum / double(values.size()));
}

QStringList lastSevenDayLabels(const DateTime &now)
{
    const DateTime local = now.toLocal();
    // Starts at local midnight six days back, the same seven days as the machine's weekly
    // calories. On 2 March of a common year the labels are 24 to 28, then 1 and 2.
    const DateTime first =
        DateTime::local(local.year(), local.month(), local.day()).subtract(std::chrono::hours(24 * 6));
    QStringList labels;
    for (int i = 0; i < 7; ++i)
        labels << StringX::toPersianDigits(QString::number(first.add(std::chrono::hours(24 * i)).toLocal().day()));
    return labels;
}

QList<MealType> mealTypesFor(const QList<FoodEntry> &entries)
{
    QList<MealType> meals{MealType::breakfast, MealType::lunch, MealType::dinner, MealType::snack};
    // The outer loop runs over the meals, so the extra ones keep a fixed order whatever the order
    // of the entries, and the break adds each at most once.
    for (const MealType extra : {MealType::afternoonSnack, MealType::other}) {
        for (const FoodEntry &entry : entries) {
            if (entry.mealType == extra) {
                meals << extra;
                break;
            }
        }
    }
    return meals;
}

QList<FoodEntry> entriesOf(const QList<FoodEntry> &entries, MealType meal)
{
    QList<FoodEntry> found;
    for (const FoodEntry &entry : entries)
        if (entry.mealType == meal)
            found << entry;
    return found;
}

// A non-finite entry counts as 0, so one bad value does not spoil the whole sum.
double caloriesOf(const QList<FoodEntry> &entries)
{
    double sum = 0;
    for (const FoodEntry &entry : entries)
        sum += std::isfinite(entry.calories) ? entry.calories : 0;
    return sum;
}

QString leadingNames(const QList<FoodEntry> &entries)
{
    QStringList names;
    // Looks at the first two entries only; a blank name among them is left out and no later entry
    // takes its place.
    for (int i = 0; i < entries.size() && i < 2; ++i) {
        if (!entries[i].name.trimmed().isEmpty())
            names << entries[i].name;
    }
    return names.join(u" • "_s);
}

QString heroStatusText(const DailyCalorieSummary &summary)
{
    // From the whole numbers the hero shows beside it, so eaten and remaining add up to the goal.
    const auto whole = [](double value) { return std::isfinite(value) ? std::round(value) : 0.0; };
    // With a goal of 2000.4 and 1499.6 eaten this is 2000 - 1500 = 500, while the unrounded
    // difference of 500.8 would show as 501. Exactly on the goal counts as 0 remaining.
    const double difference = whole(summary.targetCalories()) - whole(summary.consumedCalories());
    if (difference < 0)
        return persianWhole(-difference) + u" کالری بالاتر از هدف"_s;
    return persianWhole(difference) + u" کالری باقی مانده"_s;
}

namespace {

// The serving's own value, already scaled, wins even when it is 0. The food's value is used only
// when the weight is known too: 8 g per 100 g at 250 g gives 20.
std::optional<double> orPer100(const std::optional<double> &own, const std::optional<double> &per100,
                               const std::optional<double> &grams)
{
    if (own)
        return own;
    if (per100 && grams)
        return *per100 * *grams / 100;
    return std::nullopt;
}

} // namespace

ServingPreview servingPreview(const FoodItem &food, const FoodServing &serving, double quantity)
{
    // Scaled once, before the fallback, so the own values and the weight refer to the same
    // quantity. The quantity is not checked here.
    const FoodServing scaled = serving.scaled(quantity);
    return ServingPreview{
        .calories = orPer100(scaled.calories, food.caloriesPer100g, scaled.weightGrams),
        .weightGrams = scaled.weightGrams,
        .protein = orPer100(scaled.protein, food.proteinPer100g, scaled.weightGrams),
        .carbohydrate = orPer100(scaled.carbohydrate, food.carbohydratePer100g, scaled.weightGrams),
        .fat = orPer100(scaled.fat, food.fatPer100g, scaled.weightGrams),
    };
}

QString valueText(const std::optional<double> &value, const QString &unit)
{
    // A dash stands for "unknown"; a known 0 is still shown as a number.
    if (!value || !std::isfinite(*value))
        return u"—"_s;
    return StringX::persianDecimal(*value, 1) + u' ' + unit;
}

QString resultSubtitle(const FoodItem &food)
{
    QStringList parts;
    if (food.persianCategory && !food.persianCategory->trimmed().isEmpty())
        parts << *food.persianCategory;
    else if (food.englishCategory && !food.englishCategory->trimmed().isEmpty())
        parts << *food.englishCategory;
    // The English name is added only beside a Persian one. A food with a single name gets just its
    // category, or an empty subtitle when that is blank as well.
    if (food.persianName && food.englishName && !food.persianName->trimmed().isEmpty()
        && !food.englishName->trimmed().isEmpty())
        parts << *food.englishName;
    return parts.join(u" • "_s);
}

QString per100Text(const FoodItem &food)
{
    if (!food.caloriesPer100g || !std::isfinite(*food.caloriesPer100g))
        return u"—"_s;
    return ltrMeasurement(StringX::persianDecimal(*food.caloriesPer100g, 0), u"kcal"_s);
}

} // namespace vevuvi::nutrition_view
