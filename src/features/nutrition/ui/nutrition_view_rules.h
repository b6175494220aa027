#pragma once

#include "core/datetime/date_time.h"
#include "features/nutrition/domain/daily_calorie_summary.h"
#include "features/nutrition/domain/entities/food_item.h"
#include "features/nutrition/domain/entities/food_serving.h"
#include "features/nutrition/domain/food_entry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi::nutrition_view {

// A quantity as a person reads and edits it, in Persian digits: a whole number without a
// separator, else at most two decimals after "٫" without trailing zeros ("۲", "۱٫۵", "۱٫۲۵",
// "۳" for 2.999). Not finite gives "۱". parseLocalizedDouble reads it back.
QString formatQuantity(double value);
// A number typed with any digit set, "٫", "," and "." all read as the decimal point; none
// when it does not parse or is not finite.
std::optional<double> parseLocalizedDouble(const QString &text);
// "۱٫۵ لیوان": the amount when it reads above zero, else 1, in Persian digits, then the unit.
QString manualAmountDescription(const QString &amountText, const QString &unit);

// The nearest whole number (half away from zero) in Persian digits.
QString persianWhole(double value);
// A macro figure: one decimal below 10, else none; Latin digits.
QString macroNumber(double value);

// The trend chart's footer: "بدون داده" for no values, else "میانگین " and the rounded mean.
QString weeklyAverageLabel(const QList<double> &values);
// The Gregorian day of the month of the seven days ending on now's day, oldest first,
// in Persian digits.
QStringList lastSevenDayLabels(const DateTime &now);
// Breakfast, lunch, dinner and snack always; afternoon snack and other when an entry has them.
QList<MealType> mealTypesFor(const QList<FoodEntry> &entries);
// The entries of one meal, in the order given.
QList<FoodEntry> entriesOf(const QList<FoodEntry> &entries, MealType meal);
double caloriesOf(const QList<FoodEntry> &entries);
// The first two names that are not blank, joined with " • ".
QString leadingNames(const QList<FoodEntry> &entries);

// "۶۰۰ کالری بالاتر از هدف" or "۱۲۰ کالری باقی مانده".
QString heroStatusText(const DailyCalorieSummary &summary);

// What the serving form shows and what an add logs for quantity × serving: each value the
// serving's own, else worked out from the food's value per 100 g and the scaled weight.
struct ServingPreview {
    std::optional<double> calories;
    std::optional<double> weightGrams;
    std::optional<double> protein;
    std::optional<double> carbohydrate;
    std::optional<double> fat;
};
ServingPreview servingPreview(const FoodItem &food, const FoodServing &serving, double quantity);
// "12.5 g", or "—" without a value.
QString valueText(const std::optional<double> &value, const QString &unit);
// A result row's subtitle: the category (Persian, else English) and the English name when
// the food has both names, joined with " • ".
QString resultSubtitle(const FoodItem &food);
// "۱۵۰ kcal" per 100 g, number and unit in one left-to-right isolate, or "—".
QString per100Text(const FoodItem &food);

} // namespace vevuvi::nutrition_view
