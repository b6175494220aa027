/*
 * Gives the Persian label of a privacy mode; a value outside the enum yields an empty string.
 */
#include "features/alarms/domain/alarm_privacy_mode.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString alarmPrivacyModeLabel(AlarmPrivacyMode mode)
{
    switch (mode) {
    case AlarmPrivacyMode::full:
        return u"عنوان کامل"_s;
    case AlarmPrivacyMode::discreet:
        return u"خصوصی"_s;
    case AlarmPrivacyMode::private_:
        return u"کاملاً خصوصی"_s;
    }
    return {};
}

} // namespace vevuvi
