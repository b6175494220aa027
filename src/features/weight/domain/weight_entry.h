/*
 * Holds one weigh-in as a plain value, manual and zero kilograms by default, and compares equal
 * only when every field matches.
 */
#pragma once

#include "core/datetime/date_time.h"
#include "features/water/domain/health_record_source.h"

#include <QString>

namespace vevuvi {

// One weigh-in, in kilograms.
struct WeightEntry {
    QString id;
    double weightKg = 0;
    DateTime recordedAt;
    QString note;
    HealthRecordSource source = HealthRecordSource::manual;

    friend bool operator==(const WeightEntry &, const WeightEntry &) = default;
};

} // namespace vevuvi
