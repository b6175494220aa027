/*
 * Rebuilds a user's routine reminders from stored data: it reads the settings and the unarchived
 * routines, then hands both to the reminder sync with the current time.
 */
#include "features/fitness/domain/services/fitness_reminder_reconciler.h"

#include "core/shared/clock_service.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/services/routine_reminder_sync.h"

namespace vevuvi {

FitnessReminderReconciler::FitnessReminderReconciler(std::shared_ptr<FitnessRepository> repository,
                                                     std::shared_ptr<RoutineReminderSync> sync,
                                                     std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)), _sync(std::move(sync)), _clock(std::move(clock))
{
}

QCoro::Task<void> FitnessReminderReconciler::run(QString userId)
{
    userId = userId.trimmed();
    // The repository rejects a blank user id, so the run ends before any read.
    if (userId.isEmpty())
        co_return;
    // A failure does not reach the caller. If a read throws, the sync is not called and pending
    // reminders stay as they are.
    try {
        std::optional<FitnessSettings> stored = co_await _repository->getSettings(userId);
        // Without stored settings the defaults hold: reminders off, which still clears what is pending.
        FitnessSettings settings = stored ? *stored : FitnessSettings{};
        // Set for stored and default settings alike, so they name the user of this run.
        settings.userId = userId;
        const QList<Routine> routines = co_await _repository->getRoutines(userId, false);
        co_await _sync->sync(_clock->now(), routines, settings, userId);
    } catch (...) {
    }
}

} // namespace vevuvi
