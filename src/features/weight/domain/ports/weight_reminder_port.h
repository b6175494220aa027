#pragma once

#include "features/water_weight/domain/entities/weight_entry.h"
#include "features/water_weight/domain/entities/weight_settings.h"

#include <QCoroTask>

#include <optional>

namespace vevuvi {

// The gentle reminders to log a weight every few days. Failures reach the caller.
class WeightReminderPort {
public:
    virtual ~WeightReminderPort() = default;

    // Replans every weight reminder from the latest entry, now and the settings.
    virtual QCoro::Task<void> syncReminder(std::optional<WeightEntry> latest, DateTime now,
                                           WeightSettings settings) = 0;
    virtual QCoro::Task<void> cancelReminder() = 0;
};

} // namespace vevuvi
