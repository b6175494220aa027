#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QString>

#include <optional>

namespace vevuvi::sync_values {

// A value as text: a text as it is, numbers and booleans in their usual form, null as empty.
QString textOf(const Value &value);

// A time as the stored UTC ISO-8601 text.
QString isoUtc(const DateTime &time);

// The later of two instants.
DateTime notBefore(const DateTime &time, const DateTime &floor);

} // namespace vevuvi::sync_values
