#pragma once

#include "features/alarms/domain/alarm_privacy_mode.h"

namespace vevuvi {

// The alarm linked to a task or habit, as an editor shows it.
struct LinkedAlarmDraft {
    bool enabled = false;
    int offsetMinutes = 0;
    int minuteOfDay = 540;
    AlarmPrivacyMode privacyMode = AlarmPrivacyMode::discreet;

    bool operator==(const LinkedAlarmDraft &) const = default;
};

} // namespace vevuvi
