#pragma once

#include "core/datetime/date_time.h"
#include "features/fitness/domain/entities/fitness_enums.h"

#include <QString>

#include <optional>

namespace vevuvi {

// One user's steps on one calendar day (`date` is that day's local midnight).
struct StepDailyRecord {
    // Kept as given, not trimmed.
    QString userId;
    DateTime date;
    qint64 steps = 0;
    FitnessRecordSource source = FitnessRecordSource::androidStepCounter;
    std::optional<qint64> sensorBaseline;
    std::optional<qint64> sensorTotal;
    // Never blank when present.
    std::optional<QString> bootSessionId;
    DateTime updatedAt;

    // This record with `date` reduced to local midnight of its day, or the first failed check:
    // a blank user id or boot session id (ArgumentError), a negative count (RangeError).
    StepDailyRecord validated() const;

    friend bool operator==(const StepDailyRecord &, const StepDailyRecord &) = default;
};

} // namespace vevuvi
