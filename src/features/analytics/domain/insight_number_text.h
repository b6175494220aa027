#pragma once

#include <QString>

namespace vevuvi {

// The value rounded to `decimals` places, halves away from zero (2.5 → 3, −2.5 → −3, 0.125 → 0.13
// at two places); a result of zero is never negative.
double roundHalfAwayFromZero(double value, int decimals = 0);

// The value rounded as above and written with exactly `decimals` places as a person reads it:
// Persian digits, "٫" as the separator and a leading "-" for a negative value ("۵۸٫۰", "-۰٫۰۷", "۱۲").
QString fixedDecimalText(double value, int decimals);

// The number and its unit as they read in right-to-left text: a Latin unit ("kg", "kcal") with
// the number in one left-to-right isolate, a Persian unit after a space.
QString measuredText(const QString &number, const QString &unit);

} // namespace vevuvi
