#pragma once

#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/alarms/domain/entities/alarm_entry.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace vevuvi {

// Negative when `a` is shown before `b`: active alarms first, then hour, minute, label and id
// (texts by character code).
int compareAlarmsForDisplay(const AlarmEntry &a, const AlarmEntry &b);

// What the alarm screens show. No equality: every emission is a new state.
struct AlarmState {
    AlarmViewStatus status = AlarmViewStatus::loading;
    // In display order.
    QList<AlarmEntry> alarms;
    AlarmPlatformCapabilities capabilities;
    AlarmPrivacyMode defaultLinkedPrivacy = AlarmPrivacyMode::discreet;
    QSet<QString> togglingIds;
    // Shown once, then cleared by the screen.
    std::optional<QString> message;
    // Grows with each new message; the screen tells each number once.
    quint64 messageNumber = 0;
    QList<std::optional<QString>> oneShotMessages() const { return {message}; }

    bool isToggling(const QString &id) const { return togglingIds.contains(id); }
    // The alarm that rings first after `now`; the earlier in display order on a tie.
    std::optional<AlarmEntry> nextAlarm(const DateTime &now) const;
    // Some alarm is enabled, not suspended and never rings.
    bool hasEnabledAlarmWithoutOccurrence(const DateTime &now) const;
};

} // namespace vevuvi
