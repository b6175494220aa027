#pragma once

#include "core/backup/backup_artifact.h"
#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "core/shared/value.h"

#include <chrono>

namespace vevuvi {

enum class BackupScheduleFrequency { daily, weekly, customInterval };

constexpr auto enumNameTable(BackupScheduleFrequency)
{
    return enumNames(u"daily", u"weekly", u"customInterval");
}

// When automatic backups run and how many are kept. The defaults are the switched-off
// schedule: daily at 02:00, the latest 14 kept, protected with the device key.
struct BackupSchedule {
    static constexpr int minMinuteOfDay = 0;
    static constexpr int maxMinuteOfDay = 1439;
    static constexpr int minIntervalMinutes = 1;
    static constexpr int maxIntervalMinutes = 525600;
    static constexpr int minKeepLatest = 1;
    static constexpr int maxKeepLatest = 365;

    bool enabled = false;
    BackupScheduleFrequency frequency = BackupScheduleFrequency::daily;
    // Local minutes after midnight.
    int minuteOfDay = 120;
    // 1 Monday … 7 Sunday.
    int weekday = DateTime::sunday;
    Duration customInterval = std::chrono::minutes(1440);
    int keepLatest = 14;
    BackupProtection protection = BackupProtection::deviceKey;

    // The default with automatic backups switched on.
    static BackupSchedule on();

    // "enabled", "frequency", "minuteOfDay", "weekday", "customIntervalMinutes", "keepLatest",
    // "protection".
    ValueMap toMap() const;
    // Missing (or null) entries take the default, numbers are pulled into their bounds and
    // unknown names fall back (daily, deviceKey). A value of the wrong type, such as a text
    // where a number belongs, is a TypeError.
    static BackupSchedule fromMap(const ValueMap &map);
    // This schedule with every number pulled into its bounds (and whole minutes of interval).
    BackupSchedule normalised() const { return fromMap(toMap()); }

    // The next run after `from`, in local time. Daily and weekly runs keep their wall-clock
    // time across daylight-saving changes (days are counted by the calendar); a time the
    // clocks skip runs at the first instant after the gap.
    DateTime nextRunAfter(const DateTime &from) const;

    bool operator==(const BackupSchedule &other) const = default;
};

} // namespace vevuvi
