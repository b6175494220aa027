#pragma once

#include "features/alarms/domain/alarm_privacy_mode.h"
#include "features/alarms/domain/entities/alarm_enums.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vevuvi {

// What a rung alarm asked to open.
struct AlarmSourceDestination {
    AlarmSourceType sourceType = AlarmSourceType::personal;
    QString sourceId;
};

// The platform side of alarms. Here it only names the privacy mode linked alarms start with.
class AlarmPlatformBridge {
public:
    virtual ~AlarmPlatformBridge() = default;

    virtual AlarmPrivacyMode defaultLinkedAlarmPrivacyMode() const { return AlarmPrivacyMode::discreet; }
    // The source a rung alarm asked to open, handed out once; here alarms never ask.
    virtual QCoro::Task<std::optional<AlarmSourceDestination>> consumePendingSourceOpen() { co_return std::nullopt; }
};

} // namespace vevuvi
