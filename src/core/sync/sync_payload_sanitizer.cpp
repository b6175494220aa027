/*
 * Reduces local records to plain JSON-like values and computes a hash that does not depend on key
 * order. sanitize and sanitizeMap walk the value recursively, with sanitizeAt and sanitizeMapAt
 * calling each other, and the first unacceptable key or value aborts the whole record with
 * FormatError. syncRecordHash does no sanitising itself: it expects a map that has already been
 * through sanitizeMap, orders it with canonical and hashes the JSON text.
 */
#include "core/sync/sync_payload_sanitizer.h"

#include "core/errors/core_error.h"
#include "core/shared/json.h"
#include "core/shared/sha256.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// An integer key 7 becomes "7". The length and sensitivity checks run on this text, not on the
// original key.
QString keyText(const Value &key)
{
    if (key.isString())
        return key.toString();
    if (key.isInt())
        return QString::number(key.toInt());
    return key.debugString();
}

Value sanitizeAt(const Value &value, int depth);

Value sanitizeDouble(double number)
{
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(number))
        throw FormatError(u"Local sync payload contains a non-finite number."_s);
    return number;
}

template <typename List>
Value sanitizeTypedList(const List &list, int depth)
{
    ValueList result;
    result.reserve(list.size());
    // Typed lists come out as a general ValueList, with each element one level deeper than its
    // list.
    for (const auto &element : list)
        result.append(sanitizeAt(Value(element), depth + 1));
    return result;
}

ValueMap sanitizeMapAt(const ValueMap &map, int depth)
{
    ValueMap result;
    result.reserve(map.size());
    for (const ValueMap::Entry &entry : map) {
        const QString key = keyText(entry.key);
        // A bad key rejects the record instead of being dropped. A key of 128 UTF-16 units passes,
        // one of 129 does not.
        if (key.isEmpty() || key.size() > SyncPayloadSanitizer::maxKeyLength
            || SyncPayloadSanitizer::isSensitiveKey(key))
            throw FormatError(u"Local record contains a forbidden sync field: "_s + key);
        result.insert(key, sanitizeAt(entry.value, depth + 1));
    }
    return result;
}

Value sanitizeAt(const Value &value, int depth)
{
    // The top value is at depth 0, so depth 16 passes and 17 throws. An empty map at depth 16 is
    // accepted, but one with an entry fails because that entry's value is at 17.
    if (depth > SyncPayloadSanitizer::maxDepth)
        throw FormatError(u"Local sync payload is too deep."_s);
    switch (value.kind()) {
    case ValueKind::null:
    case ValueKind::string:
    case ValueKind::boolean:
    case ValueKind::int64:
        return value;
    case ValueKind::float64:
        return sanitizeDouble(value.toDouble());
    case ValueKind::dateTime:
    case ValueKind::dateTimeWithoutTZ:
        // Dates become UTC text, so sanitising the result again leaves them unchanged.
        return value.toDateTime().toUtc().toIso8601String();
    case ValueKind::intList:
        return sanitizeTypedList(value.toIntList(), depth);
    case ValueKind::doubleList:
        return sanitizeTypedList(value.toDoubleList(), depth);
    case ValueKind::boolList:
        return sanitizeTypedList(value.toBoolList(), depth);
    case ValueKind::stringList:
        return sanitizeTypedList(value.toStringList(), depth);
    case ValueKind::list:
        return sanitizeTypedList(value.toList(), depth);
    case ValueKind::map:
        return sanitizeMapAt(value.toMap(), depth);
    default:
        throw FormatError(u"Unsupported local sync payload value: "_s + value.kindName());
    }
}

Value canonical(const Value &value)
{
    if (value.isMap()) {
        const ValueMap &map = value.toMap();
        std::vector<std::pair<QString, Value>> entries;
        entries.reserve(map.size());
        for (const ValueMap::Entry &entry : map)
            entries.emplace_back(keyText(entry.key), canonical(entry.value));
        // QString's operator< compares code units, not locale order, so the order is the same on
        // every machine.
        std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        ValueMap sorted;
        sorted.reserve(qsizetype(entries.size()));
        for (auto &entry : entries)
            sorted.insert(entry.first, std::move(entry.second));
        return sorted;
    }
    if (value.isAnyList()) {
        // A named copy: the list inside asList()'s temporary would be gone before the loop runs.
        const ValueList elements = value.asList().value_or(ValueList());
        ValueList result;
        for (const Value &element : elements)
            result.append(canonical(element));
        return result;
    }
    return value;
}

} // namespace

Value SyncPayloadSanitizer::sanitize(const Value &value)
{
    return sanitizeAt(value, 0);
}

ValueMap SyncPayloadSanitizer::sanitizeMap(const ValueMap &map)
{
    return sanitizeMapAt(map, 0);
}

bool SyncPayloadSanitizer::isSensitiveKey(const QString &key)
{
    // "Access-Token" and "access_token" both reduce to "accesstoken" and match. The whole reduced
    // name is compared, not a part of it.
    QString normal;
    normal.reserve(key.size());
    for (const QChar c : key.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            normal.append(c);
    }
    static const QStringList sensitive = {u"password"_s,     u"otp"_s,           u"accesstoken"_s,
                                          u"refreshtoken"_s, u"authorization"_s, u"credential"_s,
                                          u"secret"_s,       u"privatekey"_s,    u"fcmtoken"_s};
    return sensitive.contains(normal);
}

QString syncRecordHash(const ValueMap &sanitised)
{
    // {b:1, a:2} and {a:2, b:1} give the same JSON here and therefore the same hash.
    const QString json = toJson(canonical(sanitised));
    return QString::fromLatin1(sha256Digest(json.toUtf8()).toHex());
}

} // namespace vevuvi
