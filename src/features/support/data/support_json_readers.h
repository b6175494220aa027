#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QString>

#include <optional>

namespace vevuvi {

// Strict readers of the support answers. Every failure is a not retryable NetworkException of
// kind malformedResponse with a "missing_support_…" or "malformed_support_…" code.
const ValueMap &requireSupportObject(const Value &json);
ValueMap requireSupportMap(const ValueMap &json, const QString &key);
ValueList requireSupportList(const ValueMap &json, const QString &key);
// Fails as an item of the list under `key` that is not an object.
[[noreturn]] void failSupportItem(const QString &key);
QString requireSupportString(const ValueMap &json, const QString &key);
std::optional<QString> optionalSupportString(const ValueMap &json, const QString &key);
bool requireSupportBool(const ValueMap &json, const QString &key);
qint64 requireSupportInt(const ValueMap &json, const QString &key);
std::optional<DateTime> optionalSupportDateTime(const ValueMap &json, const QString &key);
DateTime requireSupportDateTime(const ValueMap &json, const QString &key);

// A value as text: a text as it is, numbers and booleans written out.
QString supportTextForm(const Value &value);
// UTC ISO-8601 with a trailing Z and milliseconds (microseconds when not zero).
QString supportInstantText(const DateTime &instant);

} // namespace vevuvi
