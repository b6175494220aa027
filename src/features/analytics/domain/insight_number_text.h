#pragma once

#include <QString>

namespace vevuvi {

// The value rounded to `decimals` places, halves away from zero (2.5 → 3, −2.5 → −3, 0.125 → 0.13
// at two places); a result of zero is never negative.
double roundHalfAwayFromZero(double value, int decimals = 0);

// The value rounded as above and written with exactly `decimals` places in ASCII digits, a point
// as the separator and a leading "-" for a negative value ("58.0", "-0.07", "12").
QString fixedDecimalText(double value, int decimals);

} // namespace vevuvi
