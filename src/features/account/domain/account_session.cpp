/*
 * Picks the label shown for a session; values are trimmed first, so a name of blanks falls through
 * to the platform.
 */
#include "features/account/domain/account_session.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString AccountSession::displayName() const
{
    const QString name = deviceName.value_or(QString()).trimmed();
    if (!name.isEmpty())
        return name;
    const QString platform = devicePlatform.value_or(QString()).trimmed();
    if (!platform.isEmpty())
        return platform;
    return u"دستگاه ناشناس"_s;
}

} // namespace vevuvi
