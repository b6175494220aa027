/*
 * Holds one night's sleep and can tell whether its times are plausible.
 */
#pragma once

#include "core/datetime/date_time.h"

#include <QString>

namespace vevuvi {

struct SleepRecord {
    QString id;
    QString userId;
    DateTime sleepStart;
    DateTime wakeTime;
    int quality = 5;
    int interruptions = 0;
    DateTime createdAt;

    // Waking after the start, at most 24 hours later.
    bool isValid() const
    {
        // Equal times fail and exactly 24 hours passes. Nothing here calls this on construction,
        // so callers must ask.
        return wakeTime.isAfter(sleepStart) && !wakeTime.isAfter(sleepStart.add(std::chrono::hours(24)));
    }

    friend bool operator==(const SleepRecord &, const SleepRecord &) = default;
};

} // namespace vevuvi
