/*
 * Formats weights, distances, durations and percentages with Persian digits, handing distance and
 * duration to the activity formatter so both read the same everywhere.
 */
#include "features/fitness/presentation/fitness_analytics_ui.h"

#include "core/extensions/string_x.h"
#include "features/fitness/presentation/fitness_activity_ui.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

QString FitnessAnalyticsUi::weight(double kilograms)
{
    // The absolute value gives negative weights the same precision: 82.5 keeps its decimal, -120.4
    // becomes -120.
    return u"\u200E"_s
           + StringX::toPersianNumberText(QString::number(kilograms, 'f', std::abs(kilograms) < 100 ? 1 : 0))
           + u" kg"_s;
}

QString FitnessAnalyticsUi::distance(double meters)
{
    return FitnessActivityUi::distanceLabel(meters);
}

QString FitnessAnalyticsUi::duration(Duration duration)
{
    return FitnessActivityUi::durationLabel(duration);
}

QString FitnessAnalyticsUi::percent(double value)
{
    // Expects a value already in percent: 42.5 gives 43, but 0.43 gives 0.
    return StringX::persianNumber(qint64(std::round(value))) + u"٪"_s;
}

} // namespace vevuvi
