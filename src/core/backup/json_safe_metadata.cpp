#include "core/backup/json_safe_metadata.h"

#include "core/errors/exception_info.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

Value jsonSafe(const Value &value)
{
    switch (value.kind()) {
    case ValueKind::null:
    case ValueKind::boolean:
    case ValueKind::string:
    case ValueKind::int64:
        return value;
    case ValueKind::float64: {
        const double d = value.toDouble();
        if (std::isnan(d))
            return u"NaN"_s;
        if (std::isinf(d))
            return d > 0 ? u"Infinity"_s : u"-Infinity"_s;
        return value;
    }
    case ValueKind::dateTime:
    case ValueKind::dateTimeWithoutTZ:
        return value.toDateTime().toUtc().toIso8601String();
    default:
        return errorValueText(value);
    }
}

} // namespace

ValueMap jsonSafeMetadata(const ValueMap &metadata, qsizetype limit)
{
    ValueMap safe;
    qsizetype taken = 0;
    for (const ValueMap::Entry &entry : metadata) {
        if (taken++ >= limit)
            break;
        const Value key = entry.key.isString() ? entry.key : Value(errorValueText(entry.key));
        safe.insert(key, jsonSafe(entry.value));
    }
    return safe;
}

} // namespace vevuvi
