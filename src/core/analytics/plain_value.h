#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "core/shared/value.h"

#include <QString>

namespace vevuvi {

// Analytics properties and crash metadata are plain JSON-like values. Durations and
// enumeration values have no Value kind of their own; callers hand them in through these.

// Whole milliseconds (microseconds divided by 1000, rounded toward zero).
inline Value plainValue(Duration duration)
{
    return Value(qint64(duration.count() / 1000));
}

// The value's name.
template <NamedEnum E>
Value plainValue(E value)
{
    return Value(enumName(value));
}

// The text form of a value, as map keys and otherwise unsupported values are written:
// a text as itself, "null", "true"/"false", integers in digits, doubles with a fraction
// ("7.0", "NaN", "Infinity", "-Infinity"), times as "YYYY-MM-DD HH:MM:SS.mmm[Z]", big
// integers in decimal, anything else in its debug form.
QString plainText(const Value &value);

// The items of a list of any kind, bytes as a list of small integers; none for other values.
ValueList plainItems(const Value &value);

} // namespace vevuvi
