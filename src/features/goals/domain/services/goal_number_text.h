#pragma once

#include <QString>

namespace vevuvi {

// The goal feature's numbers as texts and percentages.

// The ratio clamped to 0..1, as a whole percentage rounded half away from zero.
int goalPercent(double ratio);
// A goal value with at most two decimals and no trailing zeros, in Persian digits and the Persian decimal separator
// ("۱۲٫۵", "۳").
QString goalValueText(double value);
// A number in change-record metadata: the shortest text that reads back the same double,
// with ".0" on whole numbers ("42.0", "0.25").
QString goalMetadataNumber(double value);

} // namespace vevuvi
