#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "core/shared/value.h"

#include <QString>

#include <functional>
#include <optional>

namespace vevuvi {

// Analytics properties, crash metadata and backup metadata are plain JSON-like values.
// Durations and enumeration values have no Value kind of their own; callers hand them in
// through these.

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

// The kinds whose JSON-safe form never depends on limits: null, booleans and integers as they
// are, a finite double as it is and the others as "NaN", "Infinity" or "-Infinity", a date-time
// as the ISO-8601 text of its UTC value. None for every other kind (texts included).
std::optional<Value> jsonSafeScalar(const Value &value);

// How far jsonSafeValue keeps a value tree.
struct JsonSafeLimits {
    // The deepest level kept; the value handed in is at the depth its caller says.
    int maxDepth = 0;
    // Items kept of a list (of bytes: of their numbers) and entries kept of a map.
    qsizetype maxListItems = 0;
    qsizetype maxMapEntries = 0;
    // Texts are cut to this many UTF-16 units, never inside a surrogate pair.
    int maxTextLength = 0;
    // Whether the text form of the remaining kinds (big integers, object lists) is cut too.
    bool cutOtherText = false;
    // What stands for a value deeper than maxDepth, given its path; it may throw instead.
    std::function<Value(const QString &path)> pastDepth;
};

// A value in a form JSON can carry: past the depth limit, what limits.pastDepth gives; the
// scalars as jsonSafeScalar says; texts cut; lists keep their first items and maps their first
// entries (keys as their text form), each member made safe one level deeper with the path
// extended by "[index]" or ".key"; anything else becomes its text form.
Value jsonSafeValue(const Value &value, const JsonSafeLimits &limits, int depth = 0, const QString &path = {});

} // namespace vevuvi
