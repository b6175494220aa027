#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QString>

#include <optional>

namespace vevuvi {

enum class PeriodEndStatus { ongoing, ended };

constexpr auto enumNameTable(PeriodEndStatus)
{
    return enumNames(u"ongoing", u"ended");
}

// One recorded cycle: its period's start, whether the period has ended, and the start of the
// cycle after it once that is known.
struct MenstrualCycle {
    QString id;
    DateTime startDate;
    PeriodEndStatus periodEndStatus = PeriodEndStatus::ended;
    std::optional<DateTime> nextCycleStartDate;

    bool operator==(const MenstrualCycle &) const = default;
};

// The user's cycle settings, as the reminders read them.
struct CycleSettings {
    QString userId;
    bool remindersEnabled = true;

    bool operator==(const CycleSettings &) const = default;
};

struct CycleProfile {
    QString userId;

    bool operator==(const CycleProfile &) const = default;
};

// One day's log.
struct CycleDayLog {
    DateTime date;

    bool operator==(const CycleDayLog &) const = default;
};

// What the cycle model expects next; nothing when it cannot tell.
struct CyclePrediction {
    std::optional<DateTime> nextPeriodStart;

    bool operator==(const CyclePrediction &) const = default;
};

} // namespace vevuvi
