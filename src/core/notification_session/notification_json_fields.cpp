/*
 * Gives scalar JSON values one text form, so that a field sent as 42 or "42" reads alike.
 */
#include "core/notification_session/notification_json_fields.h"

using namespace Qt::StringLiterals;

namespace vevuvi::notification_json {

std::optional<QString> textForm(const Value &value)
{
    switch (value.kind()) {
    case ValueKind::string:
        return value.toString();
    case ValueKind::int64:
        return QString::number(value.toInt());
    case ValueKind::float64:
        // Seventeen significant digits identify a double exactly, so 0.1 becomes
        // "0.10000000000000001".
        return QString::number(value.toDouble(), 'g', 17);
    case ValueKind::boolean:
        return value.toBool() ? u"true"_s : u"false"_s;
    default:
        return std::nullopt;
    }
}

} // namespace vevuvi::notification_json
