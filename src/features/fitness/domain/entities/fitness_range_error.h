#pragma once

#include "core/errors/core_error.h"

#include <limits>
#include <optional>

namespace vevuvi {

// RangeError naming the field and its bounds; an open side is the widest whole number.
[[noreturn]] inline void throwFitnessRangeError(qint64 value, const QString &name, std::optional<qint64> minimum,
                                                std::optional<qint64> maximum)
{
    throw RangeError(value, minimum.value_or(std::numeric_limits<qint64>::min()),
                     maximum.value_or(std::numeric_limits<qint64>::max()), name);
}

} // namespace vevuvi
