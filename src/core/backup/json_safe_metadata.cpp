#include "core/backup/json_safe_metadata.h"

#include "core/errors/exception_info.h"
#include "core/shared/plain_value.h"

namespace vevuvi {

namespace {

// Texts stay whole and containers are written as their text form: no nesting here.
Value jsonSafe(const Value &value)
{
    if (value.isString())
        return value;
    if (std::optional<Value> scalar = jsonSafeScalar(value))
        return std::move(*scalar);
    return errorValueText(value);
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
