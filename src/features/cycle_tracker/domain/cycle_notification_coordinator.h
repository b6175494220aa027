#pragma once

#include "features/cycle_tracker/domain/cycle_models.h"

#include <QCoroTask>

#include <optional>

namespace vevuvi {

// Plans the user's cycle reminders as local notifications.
class CycleNotificationCoordinator {
public:
    virtual ~CycleNotificationCoordinator() = default;

    virtual QCoro::Task<void> sync(std::optional<MenstrualCycle> ongoingPeriod, CyclePrediction prediction,
                                   CycleSettings settings, DateTime now, QString userId) = 0;
    // Cancels every pending cycle reminder.
    virtual QCoro::Task<void> suspendAll() = 0;
};

} // namespace vevuvi
