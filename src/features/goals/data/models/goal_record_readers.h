#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QString>

#include <optional>

namespace vevuvi::goal_records {

// Lenient readers of stored goal and template values. A null pointer is a missing key; a
// null value counts as missing. A boolean is never a number.

// The value's text form ("12", "3.5", "true"), or the fallback when missing.
QString text(const Value *value, const QString &fallback = {});
// A number as a double; a text parsed as a decimal number; none otherwise.
std::optional<double> optionalReal(const Value *value);
inline double real(const Value *value, double fallback = 0.0)
{
    return optionalReal(value).value_or(fallback);
}
// A whole number: an int as it is; a finite double within 64 bits cut toward zero; a text
// parsed as a decimal integer; none otherwise.
std::optional<qint64> optionalWhole(const Value *value);
inline qint64 whole(const Value *value, qint64 fallback)
{
    return optionalWhole(value).value_or(fallback);
}
// As optionalWhole, and none outside the range of int.
std::optional<int> optionalInt(const Value *value);
inline int wholeInt(const Value *value, int fallback)
{
    return optionalInt(value).value_or(fallback);
}
// An ISO-8601 text or a stored date-time, in local time; none when unreadable.
std::optional<DateTime> date(const Value *value);
// The stored form of a date-time: UTC ISO-8601 text with milliseconds and "Z".
inline Value dateValue(const DateTime &dateTime)
{
    return Value(dateTime.toUtc().toIso8601String());
}
inline Value dateValue(const std::optional<DateTime> &dateTime)
{
    return dateTime ? dateValue(*dateTime) : Value();
}
// The elements of any list kind; none when the value is no list.
std::optional<ValueList> list(const Value *value);

} // namespace vevuvi::goal_records
