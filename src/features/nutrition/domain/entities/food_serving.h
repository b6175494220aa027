#pragma once

#include <QString>

#include <optional>

namespace vevuvi {

// One serving size of a food with the nutrients of that serving. Compared by identity.
class FoodServing {
public:
    qint64 id = 0;
    QString foodId;
    std::optional<QString> persianLabel;
    std::optional<QString> englishLabel;
    // Units in one serving; 1 when the row gives none.
    double amount = 1;
    QString unit;
    std::optional<double> weightGrams;
    std::optional<double> calories;
    std::optional<double> protein;
    std::optional<double> fat;
    std::optional<double> carbohydrate;
    std::optional<double> fiber;
    std::optional<double> sugar;

    // factor servings of this one; a factor not above 0 counts as 1.
    FoodServing scaled(double factor) const;
    // The label the serving is listed under, in Persian where it can be.
    QString displayLabel() const;
    // The amount text of a logged food: "۲ × <label>" with a label, else "۲۰۰ گرم".
    QString quantityDescription(double quantity) const;

    // The Persian unit name, or the unit as passed when none is known.
    static QString localizedUnit(const QString &unit);
    // A whole number without a point, else at most two decimals (ASCII digits).
    static QString formatNumber(double value);

private:
    static QString localizeEnglishServingLabel(const QString &label);
};

} // namespace vevuvi
