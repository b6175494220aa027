#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QString>

#include <optional>

namespace vevuvi::records {

// Lenient readers of stored record values. A null pointer is a missing key.

// The value's text form; "" when missing or null.
QString text(const Value *value);
// The text form, or none when missing or null.
std::optional<QString> optionalText(const Value *value);
// An int as it is; a double cut toward zero when finite and within 64 bits; anything else
// (booleans included) read from its text form; `fallback` when that fails.
qint64 wholeNumber(const Value *value, qint64 fallback);
// As wholeNumber, and `fallback` too outside the range of int.
int wholeInt(const Value *value, int fallback);
// A number as it is; anything else read from its text form; 0 when that fails.
double realNumber(const Value *value);
// An ISO-8601 text (a time without zone is local) or a stored date-time, in local time;
// none when missing, null or unreadable.
std::optional<DateTime> date(const Value *value);
// True only for the boolean true.
inline bool flag(const Value *value)
{
    return value && value->isBool() && value->toBool();
}

// The fields of one record, looked up first where this system's writer puts them.
class RecordView {
public:
    explicit RecordView(const ValueMap &map) : _map(&map), _entries(map.begin()), _count(map.end() - map.begin()) {}

    // The value under `key` (a text), tried first at `expectedIndex`.
    const Value *field(qsizetype expectedIndex, const Value &key) const
    {
        if (expectedIndex < _count) {
            const Value &stored = _entries[expectedIndex].key;
            if (stored.isString() && stored.toString() == key.toString())
                return &_entries[expectedIndex].value;
        }
        return _map->find(key);
    }

private:
    const ValueMap *_map;
    const ValueMap::Entry *_entries;
    qsizetype _count;
};

inline const Value *field(const ValueMap &map, qsizetype expectedIndex, const Value &key)
{
    return RecordView(map).field(expectedIndex, key);
}

// The date as stored: the UTC ISO-8601 text ("2024-03-05T06:30:00.000Z").
inline Value dateText(const DateTime &dateTime)
{
    return Value(dateTime.toUtc().toIso8601String());
}
inline Value dateText(const std::optional<DateTime> &dateTime)
{
    return dateTime ? dateText(*dateTime) : Value();
}

} // namespace vevuvi::records
