/*
 * Converts a food entry to its stored map and back. Writing puts in every key, while reading is
 * strict about id, name and time but lenient about the meal, calories and nutrients. The time is
 * UTC text in the map and local in the entry, so the two directions must change together.
 */
#include "features/nutrition/data/models/food_entry_model.h"

#include "core/datetime/persian_date_converter.h"
#include "core/errors/core_error.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A missing key and a stored null both come back as a null Value, so the readers below treat them
// alike.
Value field(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    return value ? *value : Value();
}

Value text(const std::optional<QString> &value)
{
    return value ? Value(*value) : Value();
}

Value number(const std::optional<double> &value)
{
    return value ? Value(*value) : Value();
}

QString requiredText(const ValueMap &map, const QString &key)
{
    const Value value = field(map, key);
    if (!value.isString())
        throw TypeError(key + u" must be text."_s);
    return value.toString();
}

std::optional<QString> optionalText(const ValueMap &map, const QString &key)
{
    const Value value = field(map, key);
    // Null must be handled first: it is not a string, so the check below would throw for an absent
    // text.
    if (value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw TypeError(key + u" must be text."_s);
    return value.toString();
}

std::optional<double> optionalNumber(const ValueMap &map, const QString &key)
{
    const Value value = field(map, key);
    // Integers are widened, so 250 and 250.0 read the same. Text such as "250" gives no number and
    // does not throw.
    if (value.isInt())
        return double(value.toInt());
    // A value that is not finite counts as no number.
    if (value.isDouble() && std::isfinite(value.toDouble()))
        return value.toDouble();
    return std::nullopt;
}

} // namespace

ValueMap FoodEntryModel::toMap(const FoodEntry &entry)
{
    ValueMap map;
    map.insert(u"id"_s, entry.id);
    map.insert(u"foodId"_s, text(entry.foodId));
    map.insert(u"source"_s, text(entry.source));
    map.insert(u"name"_s, entry.name);
    map.insert(u"calories"_s, entry.calories);
    map.insert(u"mealType"_s, enumName(entry.mealType));
    // Written in UTC so that the text names the same instant whatever time zone it is read in.
    map.insert(u"consumedAt"_s, entry.consumedAt.toUtc().toIso8601String());
    map.insert(u"amountDescription"_s, text(entry.amountDescription));
    map.insert(u"grams"_s, number(entry.grams));
    map.insert(u"protein"_s, number(entry.protein));
    map.insert(u"fat"_s, number(entry.fat));
    map.insert(u"carbohydrate"_s, number(entry.carbohydrate));
    map.insert(u"fiber"_s, number(entry.fiber));
    map.insert(u"sugar"_s, number(entry.sugar));
    return map;
}

FoodEntry FoodEntryModel::fromMap(const ValueMap &map)
{
    FoodEntry entry;
    entry.id = requiredText(map, u"id"_s);
    entry.foodId = optionalText(map, u"foodId"_s);
    entry.source = optionalText(map, u"source"_s);
    entry.name = requiredText(map, u"name"_s);
    // Missing, non-numeric or non-finite calories load as 0, so they do not cost the whole entry.
    entry.calories = optionalNumber(map, u"calories"_s).value_or(0);
    const Value meal = field(map, u"mealType"_s);
    // An unknown meal name becomes other instead of failing the entry. Renaming a meal in
    // enumNameTable would therefore move entries stored under the old name to other.
    entry.mealType =
        meal.isString() ? enumFromName<MealType>(meal.toString()).value_or(MealType::other) : MealType::other;
    // The conversion to local time can move the day: 22:30 UTC is 02:00 on the next day at +03:30,
    // and the entry then counts on that next day.
    entry.consumedAt =
        PersianDateConverter::requireAccepted(DateTime::parse(requiredText(map, u"consumedAt"_s))).toLocal();
    entry.amountDescription = optionalText(map, u"amountDescription"_s);
    entry.grams = optionalNumber(map, u"grams"_s);
    entry.protein = optionalNumber(map, u"protein"_s);
    entry.fat = optionalNumber(map, u"fat"_s);
    entry.carbohydrate = optionalNumber(map, u"carbohydrate"_s);
    entry.fiber = optionalNumber(map, u"fiber"_s);
    entry.sugar = optionalNumber(map, u"sugar"_s);
    return entry;
}

} // namespace vevuvi
