#pragma once

#include "features/water_weight/domain/entities/weight_settings.h"

#include <QString>

#include <optional>

namespace vevuvi {

class AppAnimatedDouble;

// How the weight screens write a weight stored in kilograms in the user's unit.
namespace weight_display {

// The value with one decimal, Persian digits and a Latin point: 70.25 → "۷۰.۳".
QString oneDecimal(double value);
// "کیلوگرم" or "پوند".
QString longUnit(WeightUnit unit);
// "kg" or "lb".
QString shortUnit(WeightUnit unit);
// The weight in the unit with one decimal, "—" without one.
QString value(std::optional<double> kg, WeightUnit unit);
// The weight in the unit with one decimal and the short unit, kept left to right; "—" without one.
QString measurement(std::optional<double> kg, WeightUnit unit);

// The first value shows at once, later ones glide.
void showNumber(AppAnimatedDouble *number, double target, bool &shownBefore);

} // namespace weight_display

} // namespace vevuvi
