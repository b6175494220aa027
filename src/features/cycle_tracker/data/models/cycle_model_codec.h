#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "core/shared/value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

// The encodings the four stored cycle maps share. Each reader is strict or lenient as its key
// needs; there is no one lenient reader for all.
namespace CycleModelCodec {

// "YYYY-MM-DD" of the calendar day.
QString encodeDate(const DateTime &day);
// The day as written in a text of at least ten characters (a plain date, a local time, or a
// time with Z or an offset read in UTC), never converted to local time; FormatError otherwise.
DateTime decodeDate(const Value &value);
// Null gives none; anything else must be a day.
std::optional<DateTime> decodeNullableDate(const Value &value);
Value encodeNullableDate(const std::optional<DateTime> &day);
// UTC ISO 8601 with milliseconds and a trailing Z.
QString encodeTimestamp(const DateTime &instant);
// A non-blank ISO 8601 text, as a local instant; FormatError otherwise.
DateTime decodeTimestamp(const Value &value);

// The value a text names exactly; the fallback for anything else.
template <NamedEnum E>
E enumValue(const Value &value, E fallback)
{
    if (!value.isString())
        return fallback;
    return enumFromName<E>(value.toString()).value_or(fallback);
}
template <NamedEnum E>
std::optional<E> nullableEnumValue(const Value &value)
{
    if (!value.isString())
        return std::nullopt;
    return enumFromName<E>(value.toString());
}

// A map with its keys in their text form; none for anything else.
std::optional<ValueMap> safeMap(const Value &value);
// The text entries of a list, trimmed, blank ones dropped; empty for anything else.
QStringList stringList(const Value &value);
// The text under the key; TypeError naming the key when it is anything else.
QString requiredText(const ValueMap &map, const QString &key);
// The value under a text key, null when absent.
Value field(const ValueMap &map, const QString &key);

} // namespace CycleModelCodec

} // namespace vevuvi
