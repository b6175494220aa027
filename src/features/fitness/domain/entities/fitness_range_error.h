#pragma once

#include "core/errors/core_error.h"

#include <limits>
#include <optional>

namespace vevuvi {

// RangeError naming the field and its bounds, never the rejected value; the value and the bounds
// stay as its fields. An open side is the widest whole number.
[[noreturn]] inline void throwFitnessRangeError(qint64 value, const QString &name, std::optional<qint64> minimum,
                                                std::optional<qint64> maximum)
{
    RangeError error(value, minimum.value_or(std::numeric_limits<qint64>::min()),
                     maximum.value_or(std::numeric_limits<qint64>::max()), name);
    QString message;
    if (minimum && maximum)
        message = QStringLiteral("Invalid value: Not in inclusive range %1..%2").arg(*minimum).arg(*maximum);
    else if (minimum)
        message = QStringLiteral("Invalid value: Must be at least %1").arg(*minimum);
    else if (maximum)
        message = QStringLiteral("Invalid value: Must be at most %1").arg(*maximum);
    else
        message = QStringLiteral("Invalid value");
    // Only the base's message (and its stack) is replaced: the name and the fields stay.
    static_cast<core::Error &>(error) = core::Error(message);
    throw error;
}

} // namespace vevuvi
