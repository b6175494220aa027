#pragma once

#include "core/datetime/date_time.h"
#include "features/water/domain/health_record_source.h"

#include <QList>
#include <QString>

namespace vevuvi {

// The daily goal and the amounts offered for a one-tap add.
struct HydrationSettings {
    double dailyGoalMl = 2500;
    QList<double> quickAddAmountsMl{250, 500, 1000};

    friend bool operator==(const HydrationSettings &, const HydrationSettings &) = default;
};

// One logged drink.
struct WaterIntake {
    QString id;
    double amountMl = 0;
    DateTime consumedAt;
    HealthRecordSource source = HealthRecordSource::manual;

    friend bool operator==(const WaterIntake &, const WaterIntake &) = default;
};

} // namespace vevuvi
