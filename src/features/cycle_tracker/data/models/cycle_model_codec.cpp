/*
 * Converts single values between the cycle records and their stored form: days, instants, text
 * lists and map keys. Dates and timestamps come in encode and decode pairs, and a change to one
 * side must be matched in the other. The date and timestamp decoders and requiredText throw on bad
 * input, while safeMap, stringList and field answer with an empty result.
 */
#include "features/cycle_tracker/data/models/cycle_model_codec.h"

#include "core/datetime/persian_date_converter.h"
#include "core/errors/core_error.h"
#include "core/shared/plain_value.h"
#include "features/cycle_tracker/domain/cycle_day.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi::CycleModelCodec {

// Zero padding gives a fixed width: year 2024, month 3, day 5 becomes "2024-03-05", the ten
// characters that decodeDate asks for at least.
QString encodeDate(const DateTime &day)
{
    return u"%1-%2-%3"_s.arg(day.year(), 4, 10, QChar(u'0'))
        .arg(day.month(), 2, 10, QChar(u'0'))
        .arg(day.day(), 2, 10, QChar(u'0'));
}

DateTime decodeDate(const Value &value)
{
    // "2024-3-5" has only eight characters and is refused here, before any parsing.
    if (!value.isString() || value.toString().size() < 10)
        throw FormatError(u"Cycle date is missing or invalid."_s);
    const std::optional<DateTime> parsed = PersianDateConverter::requireAccepted(DateTime::tryParse(value.toString()));
    if (!parsed)
        throw FormatError(u"Cycle date is missing or invalid."_s);
    return calendarDay(*parsed);
}

std::optional<DateTime> decodeNullableDate(const Value &value)
{
    if (value.isNull())
        return std::nullopt;
    return decodeDate(value);
}

Value encodeNullableDate(const std::optional<DateTime> &day)
{
    return day ? Value(encodeDate(*day)) : Value();
}

QString encodeTimestamp(const DateTime &instant)
{
    return instant.toUtc().toIso8601String();
}

DateTime decodeTimestamp(const Value &value)
{
    if (!value.isString() || value.toString().trimmed().isEmpty())
        throw FormatError(u"Cycle timestamp is missing or invalid."_s);
    const std::optional<DateTime> parsed = PersianDateConverter::requireAccepted(DateTime::tryParse(value.toString()));
    if (!parsed)
        throw FormatError(u"Cycle timestamp is missing or invalid."_s);
    // encodeTimestamp writes UTC and this returns local time; the instant is the same, only its
    // presentation differs.
    return parsed->toLocal();
}

std::optional<ValueMap> safeMap(const Value &value)
{
    if (!value.isMap())
        return std::nullopt;
    const ValueMap &map = value.toMap();
    // The first pass only looks for keys that are not text, so the usual map is returned without
    // rebuilding its entries.
    bool allText = true;
    for (const ValueMap::Entry &entry : map)
        allText = allText && entry.key.isString();
    if (allText)
        return map;
    std::vector<ValueMap::Entry> entries;
    entries.reserve(std::size_t(map.size()));
    for (const ValueMap::Entry &entry : map)
        entries.push_back({Value(entry.key.isString() ? entry.key.toString() : plainText(entry.key)), entry.value});
    return ValueMap::fromEntries(std::move(entries));
}

QStringList stringList(const Value &value)
{
    QStringList texts;
    if (!value.isAnyList())
        return texts;
    for (const Value &item : plainItems(value)) {
        if (!item.isString())
            continue;
        // A list of " a ", 3 and "  " gives just "a".
        const QString trimmed = item.toString().trimmed();
        if (!trimmed.isEmpty())
            texts.append(trimmed);
    }
    return texts;
}

Value field(const ValueMap &map, const QString &key)
{
    // An absent key and a stored null look the same to the caller.
    const Value *value = map.find(Value(key));
    return value ? *value : Value();
}

QString requiredText(const ValueMap &map, const QString &key)
{
    // Only the type is tested, so empty text passes.
    const Value value = field(map, key);
    if (!value.isString())
        throw TypeError(key + u" must be text."_s);
    return value.toString();
}

} // namespace vevuvi::CycleModelCodec
