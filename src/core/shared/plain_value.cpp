/*
 * Rebuilds a Value tree as one that JSON can carry, within limits on depth, member counts and text
 * length. jsonSafeValue checks the depth first, lets jsonSafeScalar settle the kinds that need no
 * other limit, then cuts texts and calls itself for the members of lists and maps. plainItems
 * gives it bytes and typed lists as one general list, and plainText supplies map keys and the text
 * of the remaining kinds.
 */
#include "core/shared/plain_value.h"

#include "core/extensions/text_helpers.h"
#include "core/shared/value_text.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

QString plainText(const Value &value)
{
    return valueText(value, {.times = ValueTextOptions::Times::readable, .bigIntSuffix = false});
}

ValueList plainItems(const Value &value)
{
    if (value.isBytes()) {
        const QByteArray &bytes = value.toBytes();
        ValueList items;
        items.reserve(bytes.size());
        // char may be signed: without the cast, byte 0xFF could become -1 instead of 255.
        for (const char byte : bytes)
            items.append(Value(int(static_cast<unsigned char>(byte))));
        return items;
    }
    return value.asList().value_or(ValueList{});
}

std::optional<Value> jsonSafeScalar(const Value &value)
{
    switch (value.kind()) {
    case ValueKind::null:
    case ValueKind::boolean:
    case ValueKind::int64:
        return value;
    case ValueKind::float64:
        return std::isfinite(value.toDouble()) ? value : Value(plainText(value));
    case ValueKind::dateTime:
    case ValueKind::dateTimeWithoutTZ:
        return Value(value.toDateTime().toUtc().toIso8601String());
    default:
        return std::nullopt;
    }
}

Value jsonSafeValue(const Value &value, const JsonSafeLimits &limits, int depth, const QString &path)
{
    // A value at maxDepth itself is kept: with maxDepth 1 and a start at 0, a list's items stay
    // and the items of a nested list go to pastDepth. Even a null is replaced there, as this runs
    // before the scalar check.
    if (depth > limits.maxDepth)
        return limits.pastDepth(path);
    if (std::optional<Value> scalar = jsonSafeScalar(value))
        return std::move(*scalar);
    switch (value.kind()) {
    case ValueKind::string:
        return truncateText(value.toString(), limits.maxTextLength);
    case ValueKind::bytes:
    case ValueKind::intList:
    case ValueKind::doubleList:
    case ValueKind::boolList:
    case ValueKind::stringList:
    case ValueKind::list: {
        const ValueList items = plainItems(value);
        const qsizetype count = std::min<qsizetype>(items.size(), limits.maxListItems);
        ValueList result;
        result.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            result.append(jsonSafeValue(items.at(i), limits, depth + 1, path + u'[' + QString::number(i) + u']'));
        return Value(std::move(result));
    }
    case ValueKind::map: {
        const ValueMap &map = value.toMap();
        ValueMap result;
        result.reserve(std::min<qsizetype>(map.size(), limits.maxMapEntries));
        qsizetype taken = 0;
        for (const ValueMap::Entry &entry : map) {
            // Counts entries read, not keys written: the keys 1 and "1" share a text form but use
            // two places.
            if (taken++ >= limits.maxMapEntries)
                break;
            const QString key = plainText(entry.key);
            result.insert(key, jsonSafeValue(entry.value, limits, depth + 1, path + u'.' + key));
        }
        return Value(std::move(result));
    }
    default: {
        const QString text = plainText(value);
        return limits.cutOtherText ? truncateText(text, limits.maxTextLength) : text;
    }
    }
}

} // namespace vevuvi
