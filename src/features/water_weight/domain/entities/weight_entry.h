#pragma once

#include "core/datetime/date_time.h"
#include "features/water_weight/domain/entities/health_record_source.h"

#include <QString>

#include <optional>

namespace vevuvi {

// One weigh-in, always in kilograms. Told apart by id, so no value equality.
struct WeightEntry {
    QString id;
    double weightKg = 0;
    DateTime recordedAt;
    HealthRecordSource source = HealthRecordSource::manual;
    // Trimmed, never empty, at most 300 characters.
    std::optional<QString> note;
};

} // namespace vevuvi
