/*
 * Scales servings and puts them into Persian words. A serving's text comes from its Persian label,
 * else its English label with the leading number and unit translated, else its amount and unit.
 * Unit names come from one shared table, and computed numbers are formatted with ASCII digits
 * before those are turned into Persian ones.
 */
#include "features/nutrition/domain/entities/food_serving.h"

#include "core/extensions/string_x.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QHash<QString, QString> &unitNames()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> map;
        const auto add = [&map](std::initializer_list<const char16_t *> spellings, const QString &persian) {
            for (const char16_t *spelling : spellings)
                map.insert(QString::fromUtf16(spelling), persian);
        };
        // Keys must be lowercase and without points, because localizedUnit folds its input that
        // way before the lookup: "Tbsp." is found as "tbsp".
        add({u"g", u"gram", u"grams"}, u"گرم"_s);
        add({u"kg", u"kilogram", u"kilograms"}, u"کیلوگرم"_s);
        add({u"mg", u"milligram", u"milligrams"}, u"میلی‌گرم"_s);
        add({u"ml", u"milliliter", u"milliliters", u"millilitre", u"millilitres"}, u"میلی‌لیتر"_s);
        add({u"l", u"liter", u"liters", u"litre", u"litres"}, u"لیتر"_s);
        add({u"tbsp", u"tablespoon", u"tablespoons"}, u"قاشق غذاخوری"_s);
        add({u"tsp", u"teaspoon", u"teaspoons"}, u"قاشق چای‌خوری"_s);
        add({u"cup", u"cups"}, u"پیمانه"_s);
        add({u"glass", u"glasses"}, u"لیوان"_s);
        add({u"slice", u"slices"}, u"برش"_s);
        add({u"piece", u"pieces", u"item", u"items", u"each"}, u"عدد"_s);
        add({u"serving", u"servings"}, u"وعده"_s);
        add({u"bowl", u"bowls"}, u"کاسه"_s);
        add({u"oz", u"ounce", u"ounces"}, u"اونس"_s);
        return map;
    }();
    return names;
}

std::optional<double> times(const std::optional<double> &value, double factor)
{
    // An unknown nutrient stays unknown after scaling and does not become 0.
    if (!value)
        return std::nullopt;
    return *value * factor;
}

// A label of nothing but spaces counts as none.
bool hasText(const std::optional<QString> &text)
{
    return text && !text->trimmed().isEmpty();
}

QString persianNumber(double value)
{
    return StringX::toPersianNumberText(FoodServing::formatNumber(value));
}

} // namespace

FoodServing FoodServing::scaled(double factor) const
{
    // NaN fails the comparison too and counts as 1.
    const double f = factor > 0 ? factor : 1;
    // The copy keeps id, labels and unit, so a label reading "1 cup" still says so after scaling
    // by 2, while 40 g become 80 g.
    FoodServing copy = *this;
    copy.amount = amount * f;
    copy.weightGrams = times(weightGrams, f);
    copy.calories = times(calories, f);
    copy.protein = times(protein, f);
    copy.fat = times(fat, f);
    copy.carbohydrate = times(carbohydrate, f);
    copy.fiber = times(fiber, f);
    copy.sugar = times(sugar, f);
    return copy;
}

QString FoodServing::formatNumber(double value)
{
    const double whole = std::round(value);
    // Whole values are cast, so they must fit in a qint64.
    if (value == whole)
        return QString::number(qint64(whole));
    QString text = QString::number(value, 'f', 2);
    // Stops at the point, so zeros of the whole part are untouched: 10.001 goes from "10.00" to
    // "10." and then to "10", and 1.5 from "1.50" to "1.5".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString FoodServing::localizedUnit(const QString &unit)
{
    QString key = unit.trimmed().toLower();
    key.remove(u'.');
    const auto found = unitNames().constFind(key);
    // An unknown unit comes back exactly as passed, not folded; localizeEnglishServingLabel relies
    // on this to notice a miss.
    return found == unitNames().constEnd() ? unit : *found;
}

QString FoodServing::localizeEnglishServingLabel(const QString &label)
{
    // Splits "2 cups (300 g)" into "2", "cups" and " (300 g)". The unit may contain points, as in
    // "tbsp.", and the rest may span lines.
    static const QRegularExpression pattern(u"^\\s*(\\d+(?:\\.\\d+)?)\\s*([A-Za-z.]+)(.*)$"_s,
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(label);
    if (!match.hasMatch())
        return label;
    const QString word = match.captured(2);
    const QString persian = localizedUnit(word);
    // No translation was found, as with "large" in "1 large egg", so the whole label stays English
    // instead of being half translated.
    if (persian == word)
        return label;
    return StringX::toPersianNumberText(match.captured(1)) + u' ' + persian + match.captured(3);
}

QString FoodServing::displayLabel() const
{
    if (hasText(persianLabel))
        return persianLabel->trimmed();
    if (hasText(englishLabel))
        return localizeEnglishServingLabel(englishLabel->trimmed());
    return persianNumber(amount) + u' ' + localizedUnit(unit);
}

QString FoodServing::quantityDescription(double quantity) const
{
    const double q = quantity > 0 ? quantity : 1;
    // A label already describes one serving, so the quantity goes in front of it; without one, the
    // quantity is multiplied into the amount.
    if (hasText(persianLabel) || hasText(englishLabel))
        return persianNumber(q) + u" × "_s + displayLabel();
    return persianNumber(amount * q) + u' ' + localizedUnit(unit);
}

} // namespace vevuvi
