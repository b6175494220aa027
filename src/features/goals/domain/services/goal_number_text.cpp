/*
 * Turns the goal feature's doubles into whole percentages, Persian display text and metadata text.
 */
#include "features/goals/domain/services/goal_number_text.h"

#include "core/extensions/string_x.h"
#include "core/shared/value_text.h"

#include <algorithm>
#include <cmath>

namespace vevuvi {

int goalPercent(double ratio)
{
    // NaN would pass through the clamp, and converting it to int is undefined. Infinities are
    // clamped, so positive infinity gives 100.
    if (std::isnan(ratio))
        return 0;
    return int(std::round(std::clamp(ratio, 0.0, 1.0) * 100.0));
}

QString goalValueText(double value)
{
    // Two decimals first, then trimming: 12.5 goes "12.50", "12.5"; 3 goes "3.00", "3.", "3".
    QString text = QString::number(value, 'f', 2);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // A small negative such as -0.001 is formatted as "-0.00" and trimmed to "-0"; the sign is
    // dropped before the digits are converted.
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return StringX::toPersianNumberText(text);
}

QString goalMetadataNumber(double value)
{
    return doubleText(value);
}

} // namespace vevuvi
