/*
 * Converts a kilogram weight to the chosen unit before rounding, so the one decimal is that of the
 * shown unit; a missing weight becomes a dash.
 */
#include "features/water_weight/ui/weight_display.h"

#include "core/design_system/motion/app_animated_double.h"
#include "core/extensions/ltr_measurement.h"
#include "core/extensions/string_x.h"

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi::weight_display {

QString oneDecimal(double value)
{
    return StringX::toPersianNumberText(QString::number(value, 'f', 1));
}

QString longUnit(WeightUnit unit)
{
    return unit == WeightUnit::pound ? u"پوند"_s : u"کیلوگرم"_s;
}

QString shortUnit(WeightUnit unit)
{
    return unit == WeightUnit::pound ? u"lb"_s : u"kg"_s;
}

QString value(std::optional<double> kg, WeightUnit unit)
{
    return kg ? oneDecimal(kilogramsToUnit(*kg, unit)) : u"—"_s;
}

QString measurement(std::optional<double> kg, WeightUnit unit)
{
    return kg ? ltrMeasurement(oneDecimal(kilogramsToUnit(*kg, unit)), shortUnit(unit)) : u"—"_s;
}

void showNumber(AppAnimatedDouble *number, double target, bool &shownBefore)
{
    if (shownBefore) {
        number->setTarget(target);
        return;
    }
    // The caller keeps one flag per number. A zero duration lets the first target land without a
    // glide; the old duration is read before and put back after, so later calls animate as
    // configured.
    shownBefore = true;
    const std::chrono::milliseconds duration = number->duration();
    number->setDuration(std::chrono::milliseconds(0));
    number->setTarget(target);
    number->setDuration(duration);
}

} // namespace vevuvi::weight_display
