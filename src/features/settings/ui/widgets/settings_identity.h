#pragma once

#include "core/shell_contracts/page_context.h"

#include <QString>

#include <optional>

namespace vevuvi {

// The name the settings show: the first non-blank of the record's name, the user's display
// name, first and last name, user name, else "حساب من".
QString settingsDisplayName(const QString &settingsName, const SessionIdentity &identity);
// The e-mail address, else the phone number as shown ("+۹۸ ۹۱۲ …", left to right), else none.
std::optional<QString> settingsContact(const SessionIdentity &identity);
// The first grapheme of each of the first two words; "?" for no word or "حساب من".
QString settingsInitials(const QString &displayName);

} // namespace vevuvi
