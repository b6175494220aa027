#pragma once

#include <QString>

namespace vevuvi {

// What the editor's number fields keep of a typed text. Each keeps the longest leading part
// that fits (the integer one drops every character that is not an ASCII digit); Persian digits
// are not read, so they drop too.

// An optional minus, digits, one point or comma, at most three decimals.
QString goalDecimalInput(const QString &text);
// Digits, one point or comma, at most two decimals (a milestone's weight).
QString goalWeightInput(const QString &text);
// ASCII digits only, wherever they stand.
QString goalIntegerInput(const QString &text);

} // namespace vevuvi
