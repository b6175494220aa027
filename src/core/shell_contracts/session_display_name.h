#pragma once

#include "core/shell_contracts/page_context.h"

#include <QString>

namespace vevuvi {

// The one name the program shows for the person (the sidebar, Today's greeting, the settings'
// profile card): the first non-blank, trimmed, of the settings record's name, the user's
// display name, the first and last name joined by one space, and the user name; empty when
// none has one.
QString sessionDisplayName(const QString &settingsName, const SessionIdentity &identity);

} // namespace vevuvi
