/*
 * Turns database rows, keyed by column name, into food and serving values. Both mappers read their
 * cells through small readers that differ in strictness: required text throws when absent,
 * optional text turns null into an absent value but still throws on another type, and a number of
 * the wrong type is dropped. Nothing is kept between rows.
 */
#include "features/nutrition/data/local/food_database/food_mapper.h"

#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

bool isNumber(const QVariant &value)
{
    const int type = value.metaType().id();
    return type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int
           || type == QMetaType::Float;
}

QString requiredText(const QVariantMap &row, const QString &column)
{
    const auto found = row.constFind(column);
    if (found == row.constEnd() || found->metaType().id() != QMetaType::QString)
        throw FormatError(u"Food row column "_s + column + u" is missing or not text."_s);
    return found->toString();
}

std::optional<QString> optionalText(const QVariantMap &row, const QString &column)
{
    const auto found = row.constFind(column);
    // Absence has to be ruled out before the type check, because an invalid variant is not a
    // QString and would throw there.
    if (found == row.constEnd() || !found->isValid() || found->isNull())
        return std::nullopt;
    if (found->metaType().id() != QMetaType::QString)
        throw FormatError(u"Food row column "_s + column + u" is not text."_s);
    return found->toString();
}

std::optional<double> number(const QVariantMap &row, const QString &column)
{
    // A missing column gives an invalid variant, which isNumber refuses, so it needs no lookup of
    // its own.
    const QVariant value = row.value(column);
    if (!isNumber(value))
        return std::nullopt;
    return value.toDouble();
}

} // namespace

FoodItem FoodMapper::foodFromMap(const QVariantMap &row)
{
    FoodItem food;
    food.id = requiredText(row, u"id"_s);
    food.source = requiredText(row, u"source"_s);
    food.persianName = optionalText(row, u"name_fa"_s);
    food.englishName = optionalText(row, u"name_en"_s);
    // Presence decides, not content: a Persian name that is present but empty still wins over the
    // English one.
    food.name = food.persianName ? *food.persianName : food.englishName ? *food.englishName : u"بدون نام"_s;
    food.persianCategory = optionalText(row, u"category_fa"_s);
    food.englishCategory = optionalText(row, u"category_en"_s);
    food.caloriesPer100g = number(row, u"calories_100g"_s);
    food.proteinPer100g = number(row, u"protein_100g"_s);
    food.fatPer100g = number(row, u"fat_100g"_s);
    food.carbohydratePer100g = number(row, u"carb_100g"_s);
    food.fiberPer100g = number(row, u"fiber_100g"_s);
    food.sugarPer100g = number(row, u"sugar_100g"_s);
    return food;
}

FoodServing FoodMapper::servingFromMap(const QVariantMap &row)
{
    FoodServing serving;
    const QVariant id = row.value(u"id"_s);
    // The one number that must be there. Without this check a missing id would become 0.
    if (!isNumber(id))
        throw FormatError(u"Serving row has no id."_s);
    serving.id = id.toLongLong();
    serving.foodId = requiredText(row, u"food_id"_s);
    serving.persianLabel = optionalText(row, u"label_fa"_s);
    serving.englishLabel = optionalText(row, u"label_en"_s);
    // Only an absent amount becomes 1; a stored 0 stays 0.
    serving.amount = number(row, u"amount"_s).value_or(1);
    serving.unit = requiredText(row, u"unit"_s);
    serving.weightGrams = number(row, u"gram_weight"_s);
    serving.calories = number(row, u"calories"_s);
    serving.protein = number(row, u"protein"_s);
    serving.fat = number(row, u"fat"_s);
    serving.carbohydrate = number(row, u"carb"_s);
    serving.fiber = number(row, u"fiber"_s);
    serving.sugar = number(row, u"sugar"_s);
    return serving;
}

} // namespace vevuvi
