#pragma once

#include "features/alarms/domain/alarm_privacy_mode.h"

namespace vevuvi {

// The platform side of alarms. Here it only names the privacy mode linked alarms start with.
class AlarmPlatformBridge {
public:
    virtual ~AlarmPlatformBridge() = default;

    virtual AlarmPrivacyMode defaultLinkedAlarmPrivacyMode() const { return AlarmPrivacyMode::discreet; }
};

} // namespace vevuvi
