#pragma once

#include "features/energy_map/domain/daily_capacity_context_port.h"
#include "features/energy_map/domain/entities/energy_profile.h"
#include "features/energy_map/domain/entities/morning_check_in.h"
#include "features/energy_map/domain/entities/sleep_record.h"

#include <QStringList>

#include <optional>

namespace vevuvi {

struct CurrentEnergyState {
    // 1 … 10.
    int level = 5;
    // 0 … 10.
    double fatigue = 0.0;
    QString advice;
    QStringList contextNotes;
};

// Fatigue on 0 … 10 from the night's sleep and the stress of the morning.
class FatigueEstimator {
public:
    double estimate(const std::optional<MorningCheckIn> &checkIn, const std::optional<SleepRecord> &sleep) const;
};

// The energy right now from the profile's block, the check-in, the latest sleep and the day's
// capacity context.
class EnergyCalculator {
public:
    CurrentEnergyState calculate(const DateTime &now, const std::optional<MorningCheckIn> &checkIn,
                                 const std::optional<DailyCapacityContext> &context, const EnergyProfile &profile,
                                 const std::optional<SleepRecord> &sleep) const;

    // The sentence of a level.
    static QString adviceFor(int level);

private:
    FatigueEstimator _fatigue;
};

} // namespace vevuvi
