#pragma once

#include "core/datetime/date_time.h"

#include <QString>

#include <optional>

namespace vevuvi {

// One per user and local day. The sleep values are present together or not at all.
struct MorningCheckIn {
    QString id;
    QString userId;
    // The local time of the last submission of the day.
    DateTime date;
    std::optional<int> sleepMinutes;
    std::optional<int> sleepQuality;
    int moodScore = 5;
    int energyScore = 5;
    int stressScore = 5;
    int focusScore = 5;
    QString note;
    // The first submission of the day, UTC.
    DateTime submittedAt;

    friend bool operator==(const MorningCheckIn &, const MorningCheckIn &) = default;
};

} // namespace vevuvi
