#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QString>

#include <optional>

namespace vevuvi::auth_json {

// The text form of a decoded JSON value: a text as it is, numbers as written (7, 119.9),
// booleans "true"/"false", lists and objects as JSON text; none for null.
std::optional<QString> textOf(const Value &value);
// The trimmed text form; none when null or blank.
std::optional<QString> trimmedTextOf(const Value &value);
// The text form parsed as an ISO-8601 date-time, in local time; none when it does not parse.
std::optional<DateTime> localDateTimeOf(const Value &value);
// The UTC ISO-8601 text of a date-time.
QString utcIso(const DateTime &dateTime);
// True only for the JSON boolean true.
bool isTrue(const Value &value);

} // namespace vevuvi::auth_json
