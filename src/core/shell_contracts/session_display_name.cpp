/*
 * Picks the first non-blank name in a fixed order: settings, display name, first and last name
 * joined, username; empty when all are blank.
 */
#include "core/shell_contracts/session_display_name.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace vevuvi {

QString sessionDisplayName(const QString &settingsName, const SessionIdentity &identity)
{
    // Empty parts stay out, so one name alone gets no stray space.
    QStringList fullName;
    for (const QString &part : {identity.firstName.trimmed(), identity.lastName.trimmed()}) {
        if (!part.isEmpty())
            fullName << part;
    }
    for (const QString &candidate :
         {settingsName.trimmed(), identity.displayName.trimmed(), fullName.join(u' '), identity.username.trimmed()}) {
        if (!candidate.isEmpty())
            return candidate;
    }
    return {};
}

} // namespace vevuvi
