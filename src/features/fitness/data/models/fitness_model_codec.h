#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "core/shared/value.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// The readers and writers every fitness record shares. A null pointer is a missing key.
class FitnessModelCodec {
public:
    FitnessModelCodec() = delete;

    // A number (whole or real) as a real; none for anything else, a numeric text included.
    static std::optional<double> asDouble(const Value *value);
    // A number cut toward zero to a whole number; none for anything else, and for a real that
    // is not finite or does not fit in 64 bits.
    static std::optional<qint64> asWhole(const Value *value);
    // As asWhole, and none outside the range of int.
    static std::optional<int> asInt(const Value *value);
    // A count of seconds as asWhole reads it, as a duration; none for a count beyond what a
    // duration holds (about 9.2e12 seconds either way).
    static std::optional<Duration> asSeconds(const Value *value);
    // A map with every key in its text form; none for anything that is not a map.
    static std::optional<ValueMap> safeMap(const Value *value);
    // The maps of a list, items that are not maps dropped; empty for anything that is not a list.
    static QList<ValueMap> mapList(const Value *value);

    // UTC ISO-8601 text with milliseconds ("2024-03-21T06:30:00.000Z").
    static QString encodeTimestamp(const DateTime &moment);
    static Value encodeNullableTimestamp(const std::optional<DateTime> &moment);
    // A non-blank ISO-8601 text, read in local time; FormatError otherwise.
    static DateTime decodeTimestamp(const Value *value);
    // None for a missing or null value, else decodeTimestamp.
    static std::optional<DateTime> decodeNullableTimestamp(const Value *value);
    // Local midnight of the date written in a text of at least 10 characters; a text with a
    // zone counts by its UTC date. FormatError otherwise.
    static DateTime decodeDate(const Value *value);
    // "YYYY-MM-DD" of the local date.
    static QString dayText(const DateTime &day);
    // Local midnight of the moment's local calendar date.
    static DateTime localDay(const DateTime &moment);

    // The value whose name equals the stored text exactly; the fallback otherwise.
    template <NamedEnum E>
    static E enumValue(const Value *value, E fallback)
    {
        if (!value || !value->isString())
            return fallback;
        return enumFromName<E>(value->toString()).value_or(fallback);
    }
    // A text, or none for a missing or null value; TypeError naming the key for another kind.
    static std::optional<QString> optionalText(const Value *value, const char *key);
    // A text; TypeError naming the key for anything else.
    static QString requiredText(const Value *value, const char *key);
    // A boolean, or the fallback when missing or null; TypeError naming the key otherwise.
    static bool flag(const Value *value, bool fallback, const char *key);
};

} // namespace vevuvi
