/*
 * Converts a Value to text by its kind, and a list or byte value to a list of items; crash
 * metadata keys get their text here.
 */
#include "core/analytics/plain_value.h"

#include "core/shared/json.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

QString plainText(const Value &value)
{
    switch (value.kind()) {
    case ValueKind::null:
        return u"null"_s;
    case ValueKind::string:
        return value.toString();
    case ValueKind::boolean:
        return value.toBool() ? u"true"_s : u"false"_s;
    case ValueKind::int64:
        return QString::number(value.toInt());
    case ValueKind::float64: {
        const double number = value.toDouble();
        // JSON has no form for NaN or the infinities, so they are named here and only finite
        // numbers reach toJson().
        if (std::isnan(number))
            return u"NaN"_s;
        if (std::isinf(number))
            return number > 0 ? u"Infinity"_s : u"-Infinity"_s;
        return toJson(value);
    }
    case ValueKind::dateTime:
    case ValueKind::dateTimeWithoutTZ:
        return value.toDateTime().toString();
    case ValueKind::bigInt:
        return value.toBigInt();
    default:
        return value.debugString();
    }
}

ValueList plainItems(const Value &value)
{
    if (value.isBytes()) {
        const QByteArray &bytes = value.toBytes();
        ValueList items;
        items.reserve(bytes.size());
        // char may be signed, so the cast keeps the byte 0xFF as 255 instead of -1.
        for (const char byte : bytes)
            items.append(Value(int(static_cast<unsigned char>(byte))));
        return items;
    }
    return value.asList().value_or(ValueList{});
}

} // namespace vevuvi
