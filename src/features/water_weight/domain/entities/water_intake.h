#pragma once

#include "core/datetime/date_time.h"
#include "features/water_weight/domain/entities/health_record_source.h"

#include <QString>

namespace vevuvi {

// One logged drink, in millilitres. Told apart by id, so no value equality.
struct WaterIntake {
    QString id;
    double amountMl = 0;
    DateTime consumedAt;
    HealthRecordSource source = HealthRecordSource::manual;
};

} // namespace vevuvi
