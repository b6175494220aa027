#pragma once

#include "core/shared/enum_names.h"

#include <QString>

namespace vevuvi {

// How much of an alarm's subject its ringing shows. `private_` is stored as "private".
enum class AlarmPrivacyMode { full, discreet, private_ };
constexpr auto enumNameTable(AlarmPrivacyMode)
{
    return enumNames(u"full", u"discreet", u"private");
}

// "عنوان کامل", "خصوصی", "کاملاً خصوصی".
QString alarmPrivacyModeLabel(AlarmPrivacyMode mode);

} // namespace vevuvi
