#pragma once

#include "core/datetime/date_time.h"
#include "features/fitness/domain/entities/fitness_settings.h"
#include "features/fitness/domain/entities/routine.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace vevuvi {

// Replaces a user's pending routine reminders with those the routines and settings call for.
class RoutineReminderSync {
public:
    virtual ~RoutineReminderSync() = default;
    virtual QCoro::Task<void> sync(DateTime now, QList<Routine> routines, FitnessSettings settings, QString userId) = 0;
};

} // namespace vevuvi
