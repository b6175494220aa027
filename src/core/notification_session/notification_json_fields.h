#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QString>

#include <optional>

namespace vevuvi::notification_json {

// The text form of a scalar JSON value (a text as it is, numbers and booleans as written);
// none for null, lists and objects.
std::optional<QString> textForm(const Value &value);

} // namespace vevuvi::notification_json
