#pragma once

#include "features/water_weight/domain/entities/hydration_settings.h"
#include "features/water_weight/domain/entities/water_intake.h"

#include <QCoroTask>
#include <QList>

namespace vevuvi {

// The day's quiet water reminders. Failures reach the caller.
class WaterReminderPort {
public:
    virtual ~WaterReminderPort() = default;

    // Replaces today's reminders by the plan for now, the settings and the day's intakes.
    virtual QCoro::Task<void> syncReminder(DateTime now, HydrationSettings settings, QList<WaterIntake> intakes) = 0;
    virtual QCoro::Task<void> cancelReminder() = 0;
    // Whether notifications may be shown; asks only when the status does not allow them yet.
    virtual QCoro::Task<bool> ensurePermission() = 0;
};

} // namespace vevuvi
