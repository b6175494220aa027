#pragma once

#include "features/fitness/domain/entities/step_daily_record.h"
#include "features/fitness/domain/step_counter_port.h"

#include <optional>

namespace vevuvi {

// Turns a sensor total that restarts at each boot into the day's step count. Within one boot a
// rise adds to the day and a fall adds nothing; a new boot keeps the day's steps and counts from
// its first total; a platform day count wins.
class StepDailyAccumulator {
public:
    StepDailyRecord accumulate(const DateTime &day, const std::optional<StepDailyRecord> &existing,
                               const StepCounterReading &reading, const DateTime &updatedAt,
                               const QString &userId) const;
    // Trimmed ids, blank as none, are equal (or both none).
    static bool sameBoot(const std::optional<QString> &a, const std::optional<QString> &b);
};

} // namespace vevuvi
