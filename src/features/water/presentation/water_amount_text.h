#pragma once

#include <QString>

namespace vevuvi {

// A water amount as the water texts show it: the whole millilitres (halves away from zero) in
// Persian digits and the unit word, "۲۵۰ میلی‌لیتر".
QString waterMillilitres(double millilitres);

// The unit word shown after a water number, in fields and texts alike: "میلی‌لیتر".
QString waterUnit();

} // namespace vevuvi
