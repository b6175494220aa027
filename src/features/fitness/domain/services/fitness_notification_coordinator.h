#pragma once

#include "features/fitness/domain/services/routine_reminder_sync.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class NotificationService;
class RoutineScheduleResolver;

// Routine reminders: one pending one-off notification per scheduled routine, the lead time
// before its next occurrence, on the fitness channel. A sync cancels every pending routine
// reminder (of this user and of any other, so an account switch leaves none behind) before it
// schedules the user's anew.
class FitnessNotificationCoordinator final : public RoutineReminderSync {
public:
    FitnessNotificationCoordinator(std::shared_ptr<NotificationService> notifications,
                                   std::shared_ptr<const RoutineScheduleResolver> resolver);

    static int reminderId(const QString &userId, const QString &routineId);

    QCoro::Task<void> sync(DateTime now, QList<Routine> routines, FitnessSettings settings, QString userId) override;

private:
    std::shared_ptr<NotificationService> _notifications;
    std::shared_ptr<const RoutineScheduleResolver> _resolver;
    bool _initialized = false;
};

} // namespace vevuvi
