#pragma once

namespace vevuvi {

class DateTime;

// Local midnight of the date-time's own year, month and day fields. A UTC value gives
// its UTC calendar day, but the result is always local.
DateTime dateOnly(const DateTime &dateTime);

} // namespace vevuvi
