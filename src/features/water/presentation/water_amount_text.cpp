/*
 * Formats water amounts for display, rounding before the digits are made, so 249.6 is shown as
 * 250.
 */
#include "features/water/presentation/water_amount_text.h"

#include "core/extensions/string_x.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

QString waterUnit()
{
    return u"میلی‌لیتر"_s;
}

QString waterMillilitres(double millilitres)
{
    return StringX::persianNumber(qint64(std::llround(millilitres))) + u' ' + waterUnit();
}

} // namespace vevuvi
