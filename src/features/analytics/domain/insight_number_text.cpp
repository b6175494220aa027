/*
 * Rounds numbers and writes them as Persian text with their unit; StringX produces the digits, and
 * Latin units go through ltrMeasurement.
 */
#include "features/analytics/domain/insight_number_text.h"
#include "core/extensions/ltr_measurement.h"
#include "core/extensions/string_x.h"

#include <algorithm>

#include <cmath>

namespace vevuvi {

double roundHalfAwayFromZero(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // Scaling can overflow: 1e308 at two places becomes infinite, so the value goes back
    // unrounded.
    if (!std::isfinite(scaled))
        return value;
    // Adding 0.0 turns −0.0 into 0.0.
    return std::round(scaled) / scale + 0.0;
}

QString fixedDecimalText(double value, int decimals)
{
    return StringX::persianDecimal(value, decimals);
}

QString measuredText(const QString &number, const QString &unit)
{
    // One ASCII letter is enough to make the unit Latin.
    const bool latin =
        std::any_of(unit.begin(), unit.end(), [](QChar c) { return c.unicode() < 0x80 && c.isLetter(); });
    return latin ? ltrMeasurement(number, unit) : number + u' ' + unit;
}

} // namespace vevuvi
