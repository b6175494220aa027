#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QString>

#include <optional>

namespace vevuvi::partner_json {

// Strict reads of the partner server's answers. Each failed check throws FormatError with the
// English sentence of its kind; the first failing check ends the read.

// The value as an object, else "{name} must be an object.".
const ValueMap &object(const Value &value, const QString &name);
// A text not blank after trimming, kept trimmed, else "{key} must be a non-empty string.".
QString requiredText(const ValueMap &map, const QString &key);
// Absent, null or blank: none; a non-text: "{key} must be a string."; else the trimmed text.
std::optional<QString> optionalText(const ValueMap &map, const QString &key);
// JSON true or false only, else "{key} must be a boolean.".
bool boolean(const ValueMap &map, const QString &key);
// A JSON integer only (3.0 fails), else "{key} must be an integer.".
qint64 integer(const ValueMap &map, const QString &key);
// Absent or null: none; else as integer().
std::optional<qint64> optionalInteger(const ValueMap &map, const QString &key);
// A required text read as an ISO-8601 date-time.
DateTime dateTime(const ValueMap &map, const QString &key);
// An optional text read as an ISO-8601 date-time.
std::optional<DateTime> optionalDateTime(const ValueMap &map, const QString &key);
// A JSON list, else "{key} must be a list.".
ValueList list(const ValueMap &map, const QString &key);

} // namespace vevuvi::partner_json
